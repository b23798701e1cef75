#pragma once
#include <imgui.h>
#include <string>
#include <vector>

// The vocabulary of the saved JSON files and a few shared value lists.
namespace ConfigKeys {

// Favourites: entries of the "parameters" section.
inline const std::string FavoriteParameters = "favoriteParameters";
inline const std::string FavoriteShaders = "favoriteShaders";
inline const std::string StageShaders = "stageShaders";

// Node colours, chosen by a shader's name.
inline const std::vector<ImVec4> ShaderColorPalette = {
    {22 * (1.0f / 255), 160 * (1.0f / 255), 133 * (1.0f / 255), 1.0f},
    {39 * (1.0f / 255), 174 * (1.0f / 255), 96 * (1.0f / 255), 1.0f},
    {41 * (1.0f / 255), 128 * (1.0f / 255), 185 * (1.0f / 255), 1.0f},
    {142 * (1.0f / 255), 68 * (1.0f / 255), 173 * (1.0f / 255), 1.0f},
    {44 * (1.0f / 255), 62 * (1.0f / 255), 80 * (1.0f / 255), 1.0f},
    {243 * (1.0f / 255), 156 * (1.0f / 255), 18 * (1.0f / 255), 1.0f},
    {211 * (1.0f / 255), 84 * (1.0f / 255), 0 * (1.0f / 255), 1.0f},
    {192 * (1.0f / 255), 57 * (1.0f / 255), 43 * (1.0f / 255), 1.0f},
};

// The maker's online service (media library, credits, feedback); its host name and nothing more.
inline const std::string ApiBaseUrl = "https://vestrel.marrowfen.com";
// Where users write about credits and feedback.
inline const std::string ContactEmail = "hello@marrowfen.com";

// Sections of the configuration file and of strand files.
inline const std::string Midi = "midi";
inline const std::string Osc = "osc";
inline const std::string Sources = "sources";
inline const std::string Shaders = "shaders";
inline const std::string Connections = "connections";
inline const std::string Preview = "preview";
inline const std::string Layout = "layout";
inline const std::string Parameters = "parameters";
inline const std::string Workspace = "workspace";
inline const std::string Strands = "strands";
inline const std::string Audio = "audio";
inline const std::string ConfigType = "configType";
inline const std::string Full = "full";
inline const std::string Strand = "strand";

// Entries of the "layout" section.
inline const std::string Portrait = "portrait";
inline const std::string ShowAudioSettings = "showAudioSettings";
inline const std::string OutputWindowUpdatesAutomatically = "OutputWindowUpdatesAutomatically";
inline const std::string LibraryPath = "libraryPath";
inline const std::string ColorHistory = "colorHistory";
inline const std::string MidiEnabled = "midiEnabled";
inline const std::string StageModeEnabled = "stageModeEnabled";
inline const std::string Resolution = "resolution";
inline const std::string AllParametersInStageMode = "allParametersInStageMode";
inline const std::string HelpEnabled = "helpEnabled";
inline const std::string WelcomeScreenEnabled = "welcomeScreenEnabled";
inline const std::string AbletonBPMEnabled = "abletonBPMEnabled";
inline const std::string ActionBarExpanded = "actionBarExpanded";
inline const std::string FlowEnabled = "flowEnabled";

// Output resolutions by position; 3 ("720p") is the default.
inline const std::vector<std::string> ResolutionNames = {"240p", "360p", "480p", "720p", "1080p", "1440p", "4k"};

// The layer blend modes by number, as the programs' "mode" uniforms take them.
inline const std::vector<std::string> BlendModeNames = {
    "Mix",     "Multiply",   "Screen",     "Darken",      "Lighten",      "Difference", "Exclusion",
    "Overlay", "Hard Light", "Soft Light", "Color Dodge", "Linear Dodge", "Burn",       "Linear Burn"};

} // namespace ConfigKeys
