#include "views/MainStageView.h"

#include "ofBaseApp.h"

void MainStageView::setup() {}

void MainStageView::update() {}

void MainStageView::draw() {}

void MainStageView::keyPressed(int key) {
  if (key == OF_KEY_COMMAND) commandDown = true;
}

void MainStageView::keyReleased(int key) {
  if (key == OF_KEY_COMMAND) commandDown = false;
}

void MainStageView::openLocalFolder(const std::string &path) {}
