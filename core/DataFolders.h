#pragma once

// Points the toolkit at the bundle's resources and makes the per-user folder tree where missing.
void initializeDataFolders();
