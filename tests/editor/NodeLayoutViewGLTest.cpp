/*
 * Exercises the node canvas from input to result: drags, clicks and keys go in frame by frame, and
 * the outcome is read from the graph, the undo stack, the saved config, the editor and the draw
 * lists. The fixture's frames() draws and then calls guiRendered() on the graph, while
 * gui.frame(), gui.click() and gui.drag() get the draw callback alone, a difference the preview
 * texture test rests on. Records of nodes appear once a frame has run, so tests draw before they
 * look up a node or pin. The optional before and after callbacks add work around the canvas within
 * the same frame.
 */
#include "core/ConfigService.h"
#include "core/ImageService.h"
#include "core/LayoutStateService.h"
#include "editor/NodeLayoutView.h"
#include "editor/TutorialView.h"
#include "ofBaseApp.h"
#include "ofFbo.h"
#include "sources/ShaderSourceTypes.h"
#include "sources/VideoSourceService.h"
#include "views/ActionBarView.h"
#include "browsers/TileItem.h"
#include "support/CommandGLTest.h"
#include "support/GuiDriver.h"
#include "support/GuiPicture.h"

#include <backends/imgui_impl_opengl3.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <set>
#include <utility>

namespace ed = ax::NodeEditor;

// These two let EXPECT_EQ compare and print points. They stand in the global namespace, where
// ImVec2 lives, so that argument-dependent lookup finds them from inside the test library. The
// comparison is exact, without tolerance.
static bool operator==(const ImVec2 &a, const ImVec2 &b) { return a.x == b.x && a.y == b.y; }
static std::ostream &operator<<(std::ostream &out, const ImVec2 &v) { return out << "(" << v.x << ", " << v.y << ")"; }

namespace {
// A mixer that always offers one free input, as the Blend effect does.
class GrowingMixer : public Shader {
public:
  explicit GrowingMixer(std::string id) : Shader(new ShaderSettings(std::move(id), 0, "Mixer")) {}
  // One more than the inputs in use: 1 when nothing is linked, 2 after the first link.
  int inputCount() override { return int(inputs.size()) + 1; }
  std::string name() override { return "Mixer"; }
};

// Goes straight into the graph, not through the command history, because this class exists only
// here and has no type to make it from.
std::shared_ptr<Shader> addMixer(const std::string &id) {
  auto mixer = std::make_shared<GrowingMixer>(id);
  ShaderChainerService::getService()->addShader(mixer);
  return mixer;
}
} // namespace

// The canvas drawn headless in a 1600 x 1000 window, with the view at zoom 1 on the canvas origin.
class NodeCanvasGL : public CommandGLTest {
protected:
  void SetUp() override {
    CommandGLTest::SetUp();
    view = NodeLayoutView::getService();
    view->setup();
    // Fitting the content would pan and zoom the canvas, and the tests count on canvas points
    // staying where they are.
    view->navigateToContent = false;
  }

  // Frames as the app runs them: the canvas finishes each once its GUI has been rendered.
  void frames(int count = 1) {
    // guiRendered() follows every single frame, not just the last, since it lets go of what nodes
    // removed during that frame still held.
    for (int i = 0; i < count; ++i) {
      gui.frame(draw);
      graph()->guiRendered();
    }
  }

  // The ed:: calls work on the current editor, so it is set for the length of f and cleared after.
  // f must return something; callers that only act return 0.
  template <typename F> auto query(F f) {
    ed::SetCurrentEditor(view->editorContext);
    auto result = f();
    ed::SetCurrentEditor(nullptr);
    return result;
  }
  ImVec2 pinCenter(ed::PinId pin) {
    // The editor gives a pin's corner, and 20 each way reaches its middle. The offset is added
    // before the conversion to the screen, so it holds at any zoom.
    return query([&] { return ed::CanvasToScreen(ed::GetPinPosition(pin) + ImVec2(20, 20)); });
  }
  ImVec2 nodePosition(const std::string &id) {
    return query([&] { return ed::GetNodePosition(view->nodeForId(id)->id); });
  }
  std::shared_ptr<Node> node(const std::shared_ptr<Connectable> &connectable) {
    // Looks the record up by id on each call, so an object reloaded under the same id finds its
    // record too.
    return view->nodeForId(connectable->id());
  }
  static void place(const std::shared_ptr<Shader> &shader, float x, float y) {
    // Only the settings change here; the canvas moves the node in a later frame, and only if x is
    // not 0. Sources have no such step and are given a position directly.
    shader->settings->x->value = x;
    shader->settings->y->value = y;
  }
  // Selects a link with a click on its middle: both ends sit at the height of the header row.
  void clickLink(const std::shared_ptr<Node> &start, const std::shared_ptr<Node> &end) {
    // Takes the outer edges of the two pins and clicks halfway between them, a point the link's
    // curve runs through even when the nodes stand at different heights.
    ImVec2 a = pinCenter(start->outputs[0]) + ImVec2(20, 0), b = pinCenter(end->inputs[0]) - ImVec2(20, 0);
    gui.click((a + b) * 0.5f, draw);
  }

  // A tile at (1450, 600) that drags the "NewShader" payload of the type held in dropped.
  static std::function<void()> effectTile(const int &dropped) {
    // Holds a reference, so the variable must outlive the returned function, and a later change to
    // it is what the next drag carries. ImGui copies the payload when it is set.
    return [&dropped] {
      ImGui::SetCursorScreenPos(ImVec2(1450, 600));
      ImGui::Button("tile", ImVec2(100, 60));
      if (ImGui::BeginDragDropSource()) {
        ImGui::SetDragDropPayload("NewShader", &dropped, sizeof(dropped));
        ImGui::EndDragDropSource();
      }
    };
  }

  GuiDriver gui{ImVec2(1600, 1000)};
  NodeLayoutView *view = nullptr;
  // Both are empty unless a test sets them, and draw skips an empty one.
  std::function<void()> before, after;
  // before runs ahead of the canvas in the same window, so a callback that moves the cursor has to
  // move it back. after sees the canvas already drawn.
  GuiDriver::Draw draw = [this] {
    if (before) before();
    view->update();
    view->draw();
    if (after) after();
  };
};

TEST_F(NodeCanvasGL, RecordsTakeTwentyFourIdsEachAndStoredPositionsMoveOnlyWithANonZeroX) {
  auto first = graph()->makeShader(ShaderTypeHSB);
  auto second = graph()->makeShader(ShaderTypeBlur);
  place(first, 0, 500);
  place(second, 700, 100);
  // The view outlives a test, so numbering goes on from earlier ones and only the remainder by 24
  // is fixed. With a start of 25 the outputs are 27 to 37, the inputs 38 to 48, and the next
  // record begins at 49.
  const int start = view->nextId;
  frames();
  // Records are made in the graph's shader order, oldest first.
  auto a = node(first), b = node(second);
  ASSERT_TRUE(a && b);
  // Sorts the pair by record id, so that the checks below hold whichever record was made first.
  if (b->id < a->id) std::swap(a, b);
  EXPECT_EQ(start % 24, 1) << "numbering starts at 1 and every record takes 24 ids";
  EXPECT_EQ(a->id.Get(), uint64_t(start));
  EXPECT_EQ(b->id.Get(), uint64_t(start + 24));
  for (int slot = 0; slot <= 10; ++slot) {
    EXPECT_EQ(a->outputs[slot].Get(), uint64_t(start + 2 + slot));
    EXPECT_EQ(a->inputs[slot].Get(), uint64_t(start + 13 + slot));
  }
  // The stored position was (0, 500): with x at 0 the y is passed over as well.
  EXPECT_EQ(nodePosition(first->shaderId), ImVec2(0, 0)) << "a stored x of 0 leaves the node where it is";
  EXPECT_EQ(nodePosition(second->shaderId), ImVec2(700, 100));
  EXPECT_EQ(node(second)->position, ImVec2(700, 100));
  EXPECT_EQ(second->serialize()["x"], 700) << "the graph's writers see the canvas position";
}

TEST_F(NodeCanvasGL, DraggingFromAnOutputPinToAnInputPinConnectsThroughTheHistory) {
  auto source = addPatternSource();
  source->position = ImVec2(50, 50);
  auto effect = graph()->makeShader(ShaderTypeHSB);
  place(effect, 800, 50);
  frames(2);
  // Empties the history so that the count below is that of the drag alone.
  executor()->clear();

  gui.drag(pinCenter(node(source)->outputs[0]), pinCenter(node(effect)->inputs[0]), draw);
  ASSERT_EQ(graph()->connections.size(), 1u);
  EXPECT_EQ(links(), (std::set<Link>{{source->id(), effect->id(), ConnectionTypeSource, 0, 0}}));
  EXPECT_EQ(executor()->undoStack.size(), 1u);
  EXPECT_EQ(savedConfig()["connections"].size(), 1u) << "saved at once";
  executor()->undo();
  EXPECT_TRUE(graph()->connections.empty());
}

TEST_F(NodeCanvasGL, ALinkThatWouldCloseALoopIsRefused) {
  auto source = addPatternSource();
  source->position = ImVec2(50, 50);
  auto a = graph()->makeShader(ShaderTypeHSB), b = graph()->makeShader(ShaderTypeBlur);
  place(a, 700, 50);
  place(b, 1300, 50);
  link(source, a);
  link(a, b);
  frames(2);
  executor()->clear();
  // Hides the fixture's callback of the same name within this test.
  const auto before = links();

  // source feeds a and a feeds b, so a link from b back to a would close the circle.
  gui.drag(pinCenter(node(b)->outputs[0]), pinCenter(node(a)->inputs[0]), draw);
  EXPECT_EQ(links(), before);
  EXPECT_TRUE(executor()->undoStack.empty());
  // The flow walk still ends on a graph that holds a node reached twice.
  auto blend = addMixer("mixer");
  // The mixer is now reached straight from the source and again by way of a. That is no loop, and
  // the proof is simply that the frames below come to an end.
  link(source, blend, 0, 0);
  link(a, blend, 0, 1);
  frames(2);
}

TEST_F(NodeCanvasGL, AnOccupiedSingleInputTakesTheNewLinkInPlaceOfTheOld) {
  auto first = addPatternSource("first"), second = addPatternSource("second");
  first->position = ImVec2(50, 20);
  second->position = ImVec2(50, 470);
  auto effect = graph()->makeShader(ShaderTypeHSB);
  auto blend = addMixer("mixer");
  place(effect, 800, 20);
  place(blend, 800, 470);
  link(first, effect);
  link(first, blend);
  frames(2);

  // Both drags end on an input 0 that first already holds. The effect has no other input, so its
  // link gives way; the mixer has one link and so offers two inputs, and the new link goes to
  // input 1.
  gui.drag(pinCenter(node(second)->outputs[0]), pinCenter(node(effect)->inputs[0]), draw);
  gui.drag(pinCenter(node(second)->outputs[0]), pinCenter(node(blend)->inputs[0]), draw);
  EXPECT_EQ(links(), (std::set<Link>{{"second", effect->id(), ConnectionTypeSource, 0, 0},
                                     {"first", blend->id(), ConnectionTypeSource, 0, 0},
                                     {"second", blend->id(), ConnectionTypeSource, 0, 1}}))
      << "the effect's one input is replaced; the mixer passes the link to its free input";
}

TEST_F(NodeCanvasGL, BackspaceRemovesExactlyTheSelectedLinkAfterAnotherLinkWentAway) {
  auto source = addPatternSource();
  source->position = ImVec2(50, 50);
  auto a = graph()->makeShader(ShaderTypeHSB), b = graph()->makeShader(ShaderTypeBlur),
       c = graph()->makeShader(ShaderTypeHSB);
  place(a, 800, 50);
  place(b, 800, 550);
  place(c, 1400, 50);
  auto toA = link(source, a);
  auto toB = link(source, b);
  auto toC = link(source, c);
  frames(2);
  executor()->clear();

  clickLink(node(source), node(b));
  ASSERT_EQ(query([] { return ed::GetSelectedObjectCount(); }), 1);
  const auto selected = toB->linkId;
  // Takes away a link made before the selected one. In a list the later links would move up a
  // place, so a link known by its place would now be the wrong one.
  graph()->removeConnection(toA->id);
  frames();
  EXPECT_EQ(toB->linkId, selected) << "a link keeps its id while its connection lives";

  // The key only records a request; the deletion happens in the next frame, which also clears it.
  view->keyReleased(OF_KEY_BACKSPACE);
  frames();
  EXPECT_EQ(links(), (std::set<Link>{{source->id(), c->id(), ConnectionTypeSource, 0, 0}}));
  EXPECT_TRUE(executor()->undoStack.empty()) << "removing a link is not in the history";
  EXPECT_FALSE(view->deleteRequested) << "the request lives for one frame";
}

TEST_F(NodeCanvasGL, BackspaceDeletesSelectedNodesOnlyWhileNoTextIsBeingTyped) {
  auto effect = graph()->makeShader(ShaderTypeHSB);
  place(effect, 100, 100);
  std::string text = "abc";
  char buffer[64] = "abc";
  before = [&] {
    ImGui::SetCursorScreenPos(ImVec2(1300, 500));
    ImGui::SetNextItemWidth(200);
    ImGui::InputText("##field", buffer, sizeof(buffer));
    // Puts the cursor back near the corner, so the canvas starts there and not below the field.
    ImGui::SetCursorScreenPos(ImVec2(8, 8));
  };
  frames(2);
  query([&] {
    ed::SelectNode(node(effect)->id, false);
    return 0;
  });
  // Inside the field, which begins at (1300, 500) and is 200 wide. The click gives it the
  // keyboard, which the next line makes sure of before the key is tried.
  gui.click(ImVec2(1350, 510), draw);
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  view->keyReleased(OF_KEY_BACKSPACE);
  frames();
  EXPECT_TRUE(graph()->shaders.count(effect->shaderId)) << "typing in a field";

  LayoutStateService::getService()->textInputActive = true;
  // A click outside the field ends its typing, so that only the flag set above can hold the key
  // back. The node is selected anew because a click on empty canvas drops the selection.
  gui.click(ImVec2(1500, 600), draw);
  query([&] {
    ed::SelectNode(node(effect)->id, false);
    return 0;
  });
  view->keyReleased(OF_KEY_BACKSPACE);
  frames();
  EXPECT_TRUE(graph()->shaders.count(effect->shaderId)) << "typing in the text source's editor";

  // The selection has not been touched since the last attempt, so the flag alone makes the
  // difference.
  LayoutStateService::getService()->textInputActive = false;
  view->keyReleased(OF_KEY_BACKSPACE);
  frames();
  EXPECT_FALSE(graph()->shaders.count(effect->shaderId));
  // Unlike the removal of a link, the deletion of a node is a step in the history.
  EXPECT_EQ(executor()->undoStack.size(), 1u);
  EXPECT_EQ(query([] { return ed::GetSelectedObjectCount(); }), 0);
  executor()->undo();
  frames();
  EXPECT_EQ(nodePosition(effect->shaderId), ImVec2(100, 100)) << "undo brings the node back where it was";
}

// Whoever takes a node out of the graph while the GUI is drawn (a key, a menu, a button of either
// action bar, a swap from the node's browser), the frame's draw lists already show its preview:
// its texture lives until the frame has been rendered, and goes then.
TEST_F(NodeCanvasGL, ANodeRemovedWhileDrawingKeepsItsPreviewTextureUntilTheFrameIsRendered) {
  if (ImageService::getService()->images.empty()) ImageService::getService()->setup();
  LayoutStateService::getService()->actionBarExpanded = true;
  struct Textures {
    std::set<GLuint> drawn, deleted;
  } textures;
  // Every texture the draw lists name, looked up as each frame is rendered.
  ImGuiContextHook hook;
  // This hook runs at the end of ImGui::Render(), when the draw lists are complete and
  // guiRendered() has not been called yet. A texture deleted too soon is therefore caught in the
  // very frame that names it.
  hook.Type = ImGuiContextHookType_RenderPost;
  hook.UserData = &textures;
  hook.Callback = [](ImGuiContext *, ImGuiContextHook *self) {
    auto &seen = *static_cast<Textures *>(self->UserData);
    ImDrawData *data = ImGui::GetDrawData();
    for (int list = 0; list < data->CmdListsCount; ++list)
      for (const ImDrawCmd &command : data->CmdLists[list]->CmdBuffer) {
        auto name = GLuint(reinterpret_cast<intptr_t>(command.GetTexID()));
        // Name 0 is no texture, so it says nothing about a deletion.
        if (!name) continue;
        seen.drawn.insert(name);
        // GL no longer knows a name once its texture is deleted, even while a draw list still
        // refers to it.
        if (!glIsTexture(name)) seen.deleted.insert(name);
      }
  };
  const ImGuiID hookId = ImGui::AddContextHook(ImGui::GetCurrentContext(), &hook);

  auto sources = VideoSourceService::getService();
  auto addEffect = [&] {
    auto effect = graph()->makeShader(ShaderTypeHSB);
    place(effect, 100, 100);
    return std::shared_ptr<Connectable>(effect);
  };
  auto addGenerator = [&] {
    auto spiral = sources->makeShaderVideoSource(66, "generator", 0, 100, 100);  // the Spiral generator
    sources->addVideoSource(spiral, spiral->id(), 0);
    return std::shared_ptr<Connectable>(spiral);
  };
  // An added node that the history's next undo takes out again.
  auto addedEffect = [&] {
    // Made through the executor, unlike addEffect, so there is a step for undo to take back. The
    // newest shader comes last in allShaders().
    executor()->addShader(ShaderTypeHSB);
    auto effect = graph()->allShaders().back();
    place(effect, 100, 100);
    return std::shared_ptr<Connectable>(effect);
  };
  // A node whose deletion was undone, so that the next redo deletes it.
  auto restoredEffect = [&] {
    auto effect = addEffect();
    // Removal and undo leave the node in the graph and its deletion waiting as the next redo.
    executor()->removeShader(std::static_pointer_cast<Shader>(effect));
    executor()->undo();
    return effect;
  };
  // Clicks the button showing this icon in frames drawn so.
  auto pressIcon = [&](const char *icon, const GuiDriver::Draw &frame) {
    // Draws once so that the icon's place is known, and uses the same callback for the click, so
    // the button is still there when the press arrives.
    gui.frame(frame);
    ImRect rect = iconRect(icon);
    ASSERT_LT(rect.Min.x, rect.Max.x) << icon << " is not shown";
    gui.click(rect.GetCenter(), frame);
  };
  // Runs the action once, in a frame, after the canvas has drawn the node.
  auto whileDrawing = [&](std::function<void()> action) {
    // The action is moved out before it is called, so it runs once however many times the callback
    // does. The callback refers to a local, so it is taken off again before that goes out of
    // scope.
    after = [&] {
      if (action) std::exchange(action, nullptr)();
    };
    gui.frame(draw);
    after = nullptr;
  };
  auto tile = [](ShaderType type, TileItemType kind) {
    return std::make_shared<TileItem>("tile", 0, 0, nullptr, "", kind, type);
  };

  // One way to lose a node: prepare puts it in the graph and returns it, remove takes it out in a
  // drawn frame. After the removal, remove must use gui calls and not frames(), because frames()
  // would call guiRendered() and free the texture before the checks.
  struct Case {
    const char *name;
    std::function<std::shared_ptr<Connectable>()> prepare;
    std::function<void(const std::shared_ptr<Connectable> &)> remove;
  };
  const Case cases[] = {
      {"the delete key", addEffect,
       [&](const std::shared_ptr<Connectable> &effect) {
         query([&] {
           ed::SelectNode(node(effect)->id, false);
           return 0;
         });
         view->keyReleased(OF_KEY_BACKSPACE);
         gui.frame(draw);
       }},
      {"the node's menu", addEffect,
       [&](const std::shared_ptr<Connectable> &effect) {
         // The point (300, 200) lies on the node, whose corner is at (100, 100).
         gui.io().MousePos = query([] { return ed::CanvasToScreen(ImVec2(300, 200)); });
         frames();
         gui.io().MouseDown[1] = true;
         // Press and release go in separate frames, since the GUI reads the button's state once
         // per frame. frames() is fine up to here, as the node has not been removed yet.
         frames();
         gui.io().MouseDown[1] = false;
         frames(2);
         ASSERT_EQ(view->contextMenuNodeId, node(effect)->id);
         const ImVec2 top = view->contextMenuPosition + ImVec2(30, ImGui::GetStyle().WindowPadding.y);
         // Feels its way down the menu from its first row, 2 points at a time over 160, to find
         // the entries without knowing their heights.
         auto entries = gui.itemsAlong(top, top + ImVec2(0, 160), 2, draw);
         // Edit, when there is a program editor, then Save Strand, Share Strand... and Delete Node.
         const size_t deleteEntry = NodeLayoutView::canEditPrograms() ? 3 : 2;
         // Edit, Save, Share and Delete are entries 0 to 3; without Edit, Delete moves up to 2.
         // The check comes before the index is used.
         ASSERT_GT(entries.size(), deleteEntry);
         gui.click(entries[deleteEntry], draw);
       }},
      {"the canvas bar's undo", addedEffect, [&](auto &) { pressIcon("undo.png", draw); }},
      {"the canvas bar's redo", restoredEffect, [&](auto &) { pressIcon("redo.png", draw); }},
      // The stage mode's bar, under a preview of the node as the stage shows it.
      {"the stage bar's undo", addedEffect,
       [&](const std::shared_ptr<Connectable> &effect) {
         // The canvas isn't drawn in this mode, so the frame draws the preview itself. It has to
         // come before the bar, whose undo takes the node out, for the texture to be in the draw
         // lists by then.
         pressIcon("undo.png", [&] {
           std::static_pointer_cast<Shader>(effect)->drawPreviewSized(ImVec2(160, 90));
           ActionBarView::draw();
         });
       }},
      {"an effect swapped in the node", addEffect,
       [&](const std::shared_ptr<Connectable> &effect) {
         whileDrawing([&] { view->swapEffect(node(effect), tile(ShaderTypeBlur, TileItemType_Shader)); });
       }},
      {"a generator swapped in the node", addGenerator,
       [&](const std::shared_ptr<Connectable> &generator) {
         // Finds the first source type that has a generator and is not the Spiral, so the swap
         // really changes the type. The loop ends as soon as one is found.
         ShaderType other = ShaderTypeNone;
         for (ShaderSourceType code = 0; code < ShaderSourceTypeCount && other == ShaderTypeNone; ++code)
           if (shaderSourceTypeHasGenerator(code) && shaderTypeForShaderSourceType(code) != ShaderTypeSpiral)
             other = shaderTypeForShaderSourceType(code);
         whileDrawing([&] { view->swapGenerator(node(generator), tile(other, TileItemType_Shader)); });
       }},
  };
  for (const Case &path : cases) {
    SCOPED_TRACE(path.name);
    executor()->clear();
    graph()->clear();
    sources->clear();
    auto removed = path.prepare();
    frames(2);
    // The texture's name is noted while the node still has it, to be asked about after the
    // removal.
    const GLuint preview = removed->frame()->getTexture().getId();
    ASSERT_NE(preview, 0u);
    // Forgets the frames drawn so far, so that the sets tell only of the frames run by remove.
    textures = {};
    path.remove(removed);
    EXPECT_TRUE(textures.drawn.count(preview)) << "the preview is in the removing frame's draw lists";
    EXPECT_FALSE(textures.deleted.count(preview)) << "its texture was deleted before its frame was rendered";
    // Compares the object and not just the id, because a swap puts another object under the same
    // id.
    auto stored = graph()->shaders.find(removed->id());
    const bool inGraph = (stored != graph()->shaders.end() && stored->second == removed) ||
                         sources->videoSourceForId(removed->id()) == removed;
    EXPECT_FALSE(inGraph) << "out of the graph";
    // The step that the remove functions left out: only now may the texture go.
    graph()->guiRendered();
    EXPECT_FALSE(glIsTexture(preview)) << "the texture goes once the frame is rendered";
  }
  // The hook points at the local textures, so it is taken out before they go out of scope.
  ImGui::RemoveContextHook(ImGui::GetCurrentContext(), hookId);
}

TEST_F(NodeCanvasGL, AnEffectDroppedOnANodeLands200ToItsRightAndFollowsItInOneStep) {
  auto source = addPatternSource();
  source->position = ImVec2(50, 50);
  auto effect = graph()->makeShader(ShaderTypeHSB);
  place(effect, 800, 50);
  link(source, effect);
  int dropped = ShaderTypeBlur;
  after = effectTile(dropped);
  frames(2);
  executor()->clear();

  const ImVec2 target = query([&] { return ed::CanvasToScreen(ImVec2(300, 200)); });
  // Starts at the tile's middle, (1450 + 50, 600 + 30), and ends on the source, whose corner is at
  // (50, 50).
  gui.drag(ImVec2(1500, 630), target, draw);
  frames(2);
  ASSERT_EQ(graph()->shaders.size(), 2u);
  std::shared_ptr<Shader> added;
  // With two shaders in the graph, the one that is not effect is the new one.
  for (auto &[id, shader] : graph()->shaders)
    if (shader != effect) added = shader;
  EXPECT_EQ(added->type(), ShaderTypeBlur);
  EXPECT_EQ(links(), (std::set<Link>{{source->id(), added->id(), ConnectionTypeSource, 0, 0},
                                     {added->id(), effect->id(), ConnectionTypeShader, 0, 0}}))
      << "put between the hovered source and what it fed";
  const ImVec2 size = query([&] { return ed::GetNodeSize(node(source)->id); });
  // The source's left edge plus its width plus 200, at the same height. A node 500 wide would put
  // the new one at x = 750.
  EXPECT_EQ(nodePosition(added->shaderId), ImVec2(50 + size.x + 200, 50));
  // The new node and the change of links are a single step, so one undo takes the node out and
  // also brings back the direct link.
  EXPECT_EQ(executor()->undoStack.size(), 1u);

  executor()->undo();
  EXPECT_EQ(graph()->shaders.size(), 1u);
  EXPECT_EQ(links(), (std::set<Link>{{source->id(), effect->id(), ConnectionTypeSource, 0, 0}}));

  // On empty canvas the node's corner lands at the mouse.
  const ImVec2 empty = query([&] { return ed::CanvasToScreen(ImVec2(400, 700)); });
  gui.drag(ImVec2(1500, 630), empty, draw);
  frames(2);
  for (auto &[id, shader] : graph()->shaders)
    if (shader != effect) EXPECT_EQ(nodePosition(id), ImVec2(400, 700));

  // A type without a class makes nothing.
  dropped = 100000;
  // The tile reads the variable anew for this drag, so it carries a type that no class answers to.
  // The count stays at the two shaders from before.
  gui.drag(ImVec2(1500, 630), empty, draw);
  frames(2);
  EXPECT_EQ(graph()->shaders.size(), 2u);
}

TEST_F(NodeCanvasGL, AGraphReloadedUnderItsOwnIdsIsDrawnAndEditedThroughTheNewObjects) {
  auto sources = VideoSourceService::getService();
  auto generator = sources->makeShaderVideoSource(66, "spiral", 0, 50, 50);  // the Spiral generator
  sources->addVideoSource(generator, generator->id(), 0);
  auto effect = graph()->makeShader(ShaderTypeHSB);
  place(effect, 800, 50);
  link(generator, effect);
  int dropped = ShaderTypeBlur;
  after = effectTile(dropped);
  frames(2);
  ASSERT_EQ(view->linksById.size(), 1u);
  auto record = node(effect);
  ConfigService::getService()->saveConfig();
  // The position now differs from the file's, so the check after the load can tell which of the
  // two won.
  query([&] {
    ed::SetNodePosition(record->id, ImVec2(900, 400));  // moved after the save
    return 0;
  });
  frames();

  ConfigService::getService()->loadDefaultConfig();
  frames(2);
  auto reloadedSource = sources->videoSourceForId(generator->id());
  auto reloadedEffect = graph()->shaderForId(effect->shaderId);
  ASSERT_TRUE(reloadedSource && reloadedEffect);
  // Makes sure that the load really made a new object; otherwise the checks below would pass
  // without proving anything.
  ASSERT_NE(reloadedEffect, effect);
  EXPECT_EQ(node(reloadedEffect), record) << "the record and its editor ids stay";
  // The record is kept, so its pointer has to be moved to the new object, or clicks and drops
  // would act on the old one.
  EXPECT_EQ(record->connectable, reloadedEffect);
  EXPECT_EQ(node(reloadedSource)->connectable, reloadedSource);
  EXPECT_EQ(view->linksById.size(), 1u) << "the reloaded link is drawn";
  EXPECT_EQ(nodePosition(effect->shaderId), ImVec2(800, 50)) << "where the file has it";

  // The settings column and Ctrl+C get the new object.
  gui.click(query([] { return ed::CanvasToScreen(ImVec2(800 + 250, 50 + 140)); }), draw);
  EXPECT_EQ(graph()->selectedConnectable, reloadedEffect);
  EXPECT_EQ(view->selectedConnectables, (std::vector<std::shared_ptr<Connectable>>{reloadedEffect}));

  // An effect dropped on the source goes in after it.
  gui.drag(ImVec2(1500, 630), query([&] { return ed::CanvasToScreen(ImVec2(300, 200)); }), draw);
  frames(2);
  ASSERT_EQ(graph()->shaders.size(), 2u);
  std::shared_ptr<Shader> added;
  for (auto &[id, shader] : graph()->shaders)
    if (shader != reloadedEffect) added = shader;
  EXPECT_EQ(links(), (std::set<Link>{{generator->id(), added->id(), ConnectionTypeSource, 0, 0},
                                     {added->id(), effect->id(), ConnectionTypeShader, 0, 0}}));
}

TEST_F(NodeCanvasGL, ThePinPanelOpensAfterThirtyHoveredFramesAboveThePin) {
  auto source = addPatternSource();
  source->position = ImVec2(100, 400);
  std::vector<std::shared_ptr<Shader>> effects;
  for (int i = 0; i < 3; ++i) {
    effects.push_back(graph()->makeShader(ShaderTypeHSB));
    // The three effects stand at y = 50, 500 and 950, and each link gives the panel one row.
    place(effects.back(), 900, 50 + 450 * i);
    link(source, effects.back());
  }
  frames(2);
  const ImVec2 pin = pinCenter(node(source)->outputs[0]);
  gui.io().MousePos = pin;
  auto panel = [] {
    // The panel's background, on the foreground list.
    ImRect bounds(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    bool found = false;
    // Knows the panel by the colour of its background. The bounds start inside out so that the
    // first vertex sets them; with no such vertex the result is an empty rectangle of width 0.
    for (const ImDrawVert &v : ImGui::GetForegroundDrawList()->VtxBuffer)
      if (v.col == IM_COL32(40, 40, 40, 230)) {
        bounds.Add(v.pos);
        found = true;
      }
    return found ? bounds : ImRect();
  };
  // The mouse was moved just before, so these are hovered frames 1 to 29 and the next is the
  // thirtieth.
  frames(29);
  EXPECT_EQ(panel().GetWidth(), 0) << "not yet after 29 frames";
  frames(1);
  ImRect drawn = panel();
  const ImVec2 corner = query([&] { return ed::CanvasToScreen(ed::GetPinPosition(node(source)->outputs[0])); });
  // Anti-aliasing insets the filled shape's solid vertices by half a point on each side.
  EXPECT_NEAR(drawn.GetHeight(), 3 * 34 + 24, 1.5);
  // The panel ends 10 above the pin's corner and is centred on it. Its height is three rows of 34
  // and 24 for the margins, 126 in all.
  EXPECT_NEAR(drawn.Max.y, corner.y - 10, 1);
  EXPECT_NEAR(drawn.GetCenter().x, corner.x, 0.5);
  EXPECT_NEAR(drawn.GetWidth(), ImGui::CalcTextSize("HSB").x + 64, 1.5);

  // A click on the second row's label cuts that link.
  const ImVec2 label(drawn.Min.x + 60, drawn.Min.y + 29 + 34);
  // With 12 of margin at the top, the first row's middle is at 12 + 17 = 29, and the second's is
  // 34 further down, at 63.
  gui.click(label, draw);
  EXPECT_EQ(graph()->connections.size(), 2u);
  EXPECT_TRUE(executor()->undoStack.empty());

  // A pin without links never shows one.
  gui.io().MousePos = pinCenter(node(effects[0])->outputs[0]);
  // Well past the thirty frames that opened the panel above.
  frames(40);
  EXPECT_EQ(panel().GetWidth(), 0);
}

TEST_F(NodeCanvasGL, BlendingTwoNodesPlacesTheBlendRightOfThemWithTheUpperOnInputZero) {
  auto lower = addPatternSource("lower"), upper = addPatternSource("upper");
  // The names refer to the height on screen: lower has the greater y. It is also the first
  // argument of blendNodes() below, so the order of the inputs must come from the positions and
  // not from the arguments.
  lower->position = ImVec2(1, 100);
  upper->position = ImVec2(500, 1);
  frames(2);
  // The Blend effect may be missing where the tests run, and then there is nothing to place.
  if (!graph()->shaderForType(ShaderTypeBlend, "probe", 0)) GTEST_SKIP() << "no Blend effect in this build";
  executor()->clear();
  view->blendNodes(node(lower)->id, node(upper)->id);
  frames(2);
  std::shared_ptr<Shader> blend = graph()->allShaders().at(0);
  EXPECT_EQ(links(), (std::set<Link>{{"upper", blend->id(), ConnectionTypeSource, 0, 0},
                                     {"lower", blend->id(), ConnectionTypeSource, 0, 1}}));
  // 1300 is 800 right of the further corner at 500, and 50.5 is the mean of the heights 100 and 1.
  EXPECT_EQ(nodePosition(blend->shaderId), ImVec2(1300, 50.5f));
  // Three steps here, where an effect dropped on a node takes one.
  EXPECT_EQ(executor()->undoStack.size(), 3u);
}

TEST_F(NodeCanvasGL, TheCanvasKeepsItsSettingsInTheDataFolderAndNeverShrinksBelowAPoint) {
  EXPECT_EQ(view->editorConfig.SettingsFile, ConfigService::getService()->appDataBase() + "/NodeLayout.json");
  auto effect = graph()->makeShader(ShaderTypeHSB);
  place(effect, 100, 100);
  frames(2);
  // Moving the node gives the editor something to save, and the frames after the drag leave it
  // time to write the file.
  gui.drag(query([&] { return ed::CanvasToScreen(ImVec2(300, 120)); }),
           query([&] { return ed::CanvasToScreen(ImVec2(350, 170)); }), draw);
  frames(40);
  EXPECT_TRUE(std::filesystem::exists(view->editorConfig.SettingsFile));

  // Shrinks the window until hardly any height is left for the canvas, to see that its size stays
  // positive.
  gui.io().DisplaySize = ImVec2(300, 60);
  frames(2);
  ImGuiWindow *canvas = nullptr;
  // ImGui builds a child window's name from its parent's name and an id, so the canvas is searched
  // for by part of its name.
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (std::string(window->Name).find("My Editor") != std::string::npos) canvas = window;
  ASSERT_TRUE(canvas);
  EXPECT_GE(canvas->Size.y, 1.0f);
  // The size is asked for within a frame, in the shrunken window.
  gui.frame([] {
    ImVec2 pane = LayoutStateService::getService()->nodeLayoutSize();
    EXPECT_GE(pane.x, 0.0f);
    EXPECT_GE(pane.y, 0.0f);
  });
}

// A source through two effects, as a performer sees it: every preview shows its picture and the
// links run from pin to pin over the canvas.
TEST_F(NodeCanvasGL, ScreenshotOfASourceThroughTwoEffects) {
  ASSERT_TRUE(prepareGuiPicture());

  auto source = addPatternSource();
  source->position = ImVec2(40, 300);
  auto blur = graph()->makeShader(ShaderTypeBlur), hsb = graph()->makeShader(ShaderTypeHSB);
  place(blur, 700, 40);
  place(hsb, 700, 620);
  link(source, blur);
  link(source, hsb);
  // Renders the graph ahead of the GUI in the same frame, so the previews have pictures to show.
  before = [&] { renderFrame(); };
  // The fixture turned this off; here all three nodes have to come into view, since the lowest
  // starts at y = 620.
  view->navigateToContent = true;
  // The fit to all nodes glides there in a quarter of a second.
  frames(30);

  ofFbo fbo;
  // As large as the GUI's window, so a screen point is also the pixel's place in the picture.
  fbo.allocate(1600, 1000, GL_RGBA8);
  ofPixels picture = renderGuiPicture(fbo, "node_canvas.png");
  // Nothing below draws; the rest only reads the pixels and asks the editor for positions.
  ImGui_ImplOpenGL3_Shutdown();

  // Each preview is the pattern's four quadrants (blurred, shifted in hue): several colours.
  for (auto &connectable : std::vector<std::shared_ptr<Connectable>>{source, blur, hsb}) {
    ImVec2 corner = query([&] { return ed::CanvasToScreen(ed::GetNodePosition(node(connectable)->id)); });
    ImVec2 far = query([&] { return ed::CanvasToScreen(ed::GetNodePosition(node(connectable)->id) + ImVec2(500, 280)); });
    std::set<int> colours;
    // Samples every seventh pixel, 10 in from the edges so that a border adds no colour of its
    // own.
    for (int y = int(corner.y) + 10; y < int(far.y) - 10; y += 7)
      for (int x = int(corner.x) + 10; x < int(far.x) - 10; x += 7) {
        // Four bytes per pixel and 1600 pixels per row.
        const uint8_t *p = picture.getData() + 4 * (y * 1600 + x);
        // Cuts each channel to four levels, 0 to 3, and packs them into one number, so slight
        // shading does not count as another colour. For example (200, 130, 10) becomes 3 * 16 + 2
        // * 4 + 0 = 56. A plain area would give a single value.
        colours.insert((p[0] / 64) * 16 + (p[1] / 64) * 4 + p[2] / 64);
      }
    EXPECT_GE(colours.size(), 3u) << connectable->name() << " shows no picture";
  }
  // The links are white curves between the nodes.
  ImVec2 a = pinCenter(node(source)->outputs[0]) + ImVec2(20, 0), b = pinCenter(node(blur)->inputs[0]) - ImVec2(20, 0);
  ImVec2 middle = (a + b) * 0.5f;
  int bright = 0;
  // The link is thin, so seven pixels in a column are tried around its middle, and one bright
  // pixel is enough.
  for (int dy = -3; dy <= 3; ++dy) {
    const uint8_t *p = picture.getData() + 4 * ((int(middle.y) + dy) * 1600 + int(middle.x));
    if (p[0] > 180 && p[1] > 180 && p[2] > 180) ++bright;
  }
  EXPECT_GT(bright, 0) << "no link between the source and Blur";
}

// The tutorial's connect hint stays beside the source's node, on screen, while the canvas is
// panned and zoomed; the canvas may sit anywhere in its host window.
TEST_F(NodeCanvasGL, TheTutorialHintFollowsItsNodeWhenTheCanvasIsPannedAndZoomed) {
  if (ImageService::getService()->images.empty()) ImageService::getService()->setup();
  auto arrow = ImageService::getService()->imageForName("left-arrow.png");
  ASSERT_TRUE(arrow && arrow->textureId);
  LayoutStateService::getService()->helpEnabled = true;
  auto source = addPatternSource();
  source->position = ImVec2(100, 120);
  place(graph()->makeShader(ShaderTypeHSB), 1000, 500);
  // Hosted in a scrolled child away from the window's corner.
  GuiDriver::Draw hosted = [&] {
    ImGui::Dummy(ImVec2(90, 70));
    ImGui::BeginChild("host", ImVec2(0, 0), false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
    // Tall content gives the child something to scroll.
    ImGui::Dummy(ImVec2(10, 3000));
    ImGui::SetScrollY(40);
    // The canvas begins 40 down the content, which the scroll of 40 brings to the top of the
    // child.
    ImGui::SetCursorPos(ImVec2(0, 40));
    draw();
    ImGui::EndChild();
  };
  // SetScrollY() takes effect when the window next begins, so a second frame is needed to draw the
  // canvas at its scrolled place.
  gui.frames(2, hosted);

  auto expectBeside = [&](const char *when) {
    // Both corners are converted, so the rectangle has the size seen on the screen at the current
    // zoom.
    ImRect nodeRect = query([&] {
      ed::NodeId id = node(source)->id;
      ImVec2 corner = ed::GetNodePosition(id);
      return ImRect(ed::CanvasToScreen(corner), ed::CanvasToScreen(corner + ed::GetNodeSize(id)));
    });
    float scale = query([] { return ed::GetCurrentZoom(); });
    ImRect drawn = textureRect(arrow->textureId);
    // An ASSERT in a lambda leaves only the lambda; the test itself goes on.
    ASSERT_LT(drawn.Min.x, drawn.Max.x) << when << ": no arrow drawn";
    // Its tip just outside the node's right edge (the arrow bobs away from it), in line with the
    // output pin the hint names.
    ImVec2 pin = pinCenter(node(source)->outputs[0]);
    EXPECT_GE(drawn.Min.x, nodeRect.Max.x - 1) << when << ": the arrow lies over the node";
    // Leaves room for the gap and the bobbing, in part growing with the zoom: 30 at zoom 1, 20 at
    // zoom 0.5. The arrow's own width is checked below to be 60 at every zoom.
    EXPECT_LE(drawn.Min.x, nodeRect.Max.x + 20 * scale + 10) << when << ": the arrow is away from the node";
    EXPECT_NEAR(drawn.GetCenter().y, pin.y, 2) << when << ": the arrow is not in line with the pin";
    EXPECT_NEAR(drawn.GetWidth(), 60, 1) << when;
  };
  expectBeside("at rest");

  ImVec2 empty = query([&] { return ed::CanvasToScreen(ImVec2(700, 60)); });
  // Starts on empty canvas, so that the right-button drag pans it. The four steps end (160, 120)
  // away.
  gui.io().MousePos = empty;
  gui.io().MouseDown[1] = true;
  for (int step = 1; step <= 4; ++step) {
    gui.io().MousePos = empty + ImVec2(40, 30) * float(step);
    gui.frame(hosted);
  }
  gui.io().MouseDown[1] = false;
  gui.frame(hosted);
  expectBeside("panned");

  float before = query([] { return ed::GetCurrentZoom(); });
  for (int notch = 0; notch < 6; ++notch) {
    // Set anew for every frame, because ImGui clears the wheel when a frame ends.
    gui.io().MouseWheel = -1;
    gui.frame(hosted);
  }
  // Lets the zoom come to rest before anything is measured.
  gui.frames(30, hosted);
  ASSERT_LT(query([] { return ed::GetCurrentZoom(); }), before * 0.8f) << "the wheel zoomed out";
  expectBeside("zoomed out");
}

// The overlay lets the canvas have the mouse but its own "Okay!" still takes the click.
TEST_F(NodeCanvasGL, TheTutorialsOkayButtonTakesClicksOverTheCanvas) {
  TutorialView *tutorial = TutorialView::getService();
  LayoutStateService::getService()->helpEnabled = true;
  // The last step: everything done, the Blend deleted once and made again.
  auto first = addPatternSource("first"), second = addPatternSource("second");
  first->position = ImVec2(50, 50);
  second->position = ImVec2(50, 400);
  auto effect = graph()->makeShader(ShaderTypeHSB);
  place(effect, 600, 50);
  ASSERT_TRUE(graph()->makeShader(ShaderTypeBlend));
  link(first, effect);
  // These flags stand in for steps that a user would have gone through, leaving only the
  // acknowledgement open.
  view->blendDeleted = true;
  tutorial->blendModeChanged = tutorial->blendAlphaChanged = true;
  tutorial->actionsAcknowledged = tutorial->finished = false;
  frames(2);

  ImGuiWindow *okay = nullptr;
  // The list also keeps windows from earlier frames, so Active picks the one drawn now.
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (window->Active && std::string(window->Name).find("##completeHelpChild") != std::string::npos) okay = window;
  ASSERT_NE(okay, nullptr) << "the action-buttons step";
  // A point just inside the window's corner, where the button sits.
  gui.click(okay->Pos + ImVec2(12, 10), draw);
  EXPECT_TRUE(tutorial->actionsAcknowledged);

  // The view and the tutorial outlive the test, so both are put back for the ones that follow.
  view->blendDeleted = false;
  *tutorial = TutorialView();
}
