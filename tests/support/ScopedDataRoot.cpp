/*
 * Swaps the data root, ending a non-empty one with a slash, and restores it.
 */
#include "support/ScopedDataRoot.h"

#include "ofUtils.h"

ScopedDataRoot::ScopedDataRoot(const std::string &root) : previous(ofGetDataPathRoot()) {
  ofSetDataPathRoot(root.empty() || root.back() == '/' ? root : root + "/");
}

ScopedDataRoot::~ScopedDataRoot() { ofSetDataPathRoot(previous); }
