/*
 * Fills six paged browsers from the node lists of ShaderChainerService and draws the one picked in
 * the button row. setup() creates the browsers and gives each its tiles; draw() and setCallback()
 * do nothing with a page that does not exist yet. One index links a page, its label and its shader
 * list.
 */
#include "browsers/NodeShaderBrowserView.h"

#include "browsers/PageButtons.h"
#include "browsers/ShaderBrowserView.h"
#include "graph/ShaderChainerService.h"

#include <imgui.h>

// The order must match pageLabels and the lists in setup(): index 3 is transformBrowser, labelled
// "Size".
std::array<PagedTileBrowserView *, 6> NodeShaderBrowserView::pages() {
  return {basicBrowser.get(), filterBrowser.get(),   glitchBrowser.get(),
          transformBrowser.get(), mixBrowser.get(), maskBrowser.get()};
}

void NodeShaderBrowserView::setup() {
  for (auto *page : {&basicBrowser, &filterBrowser, &glitchBrowser, &transformBrowser, &mixBrowser, &maskBrowser}) {
    *page = std::make_unique<PagedTileBrowserView>(3, 3);
    (*page)->setWidth(width);
    (*page)->rowIndent = rowIndent;
  }
  ShaderChainerService *chainer = ShaderChainerService::getService();
  const std::vector<std::shared_ptr<AvailableShader>> *lists[] = {
      &chainer->nodeBasicShaders,     &chainer->nodeFilterShaders, &chainer->nodeGlitchShaders,
      &chainer->nodeTransformShaders, &chainer->nodeMixShaders,    &chainer->nodeMaskShaders};
  auto all = pages();
  for (size_t i = 0; i < all.size(); ++i) all[i]->setTileItems(ShaderBrowserView::tileItemsForShaders(*lists[i], ""));
}

void NodeShaderBrowserView::draw() {
  selectedPage = drawPageButtons(pageLabels, selectedPage, width, rowIndent);
  ImGui::Spacing();
  // setup() makes all six browsers together, so testing one for null is enough.
  if (selectedPage >= 0 && selectedPage < 6 && basicBrowser) pages()[selectedPage]->draw();
  ImGui::NewLine();
}

void NodeShaderBrowserView::setCallback(std::function<void(std::shared_ptr<TileItem>)> callback) {
  for (auto *page : pages())
    if (page) page->setCallback(callback);
}
