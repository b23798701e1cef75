/*
 * Checks how connections are stored in their nodes and how searches walk them, on bare nodes that
 * render nothing. TestGraph puts a Connection into the start's output list and the end's input
 * slot; the tests then remove links, look up slots or search up and down, and check both the
 * answers and what the maps hold afterwards. TestGraph refuses no link, so loops can be wired on
 * purpose. The strand names at the end are built from the same links.
 */
#include "graph/Connection.h"
#include "graph/Strand.h"

#include <gtest/gtest.h>

namespace {
// A node without frames or settings: enough for the connection bookkeeping.
class Node : public Connectable {
public:
  Node(std::string nodeId, ConnectableType kind) : nodeId(std::move(nodeId)), kind(kind) {}
  std::string id() override { return nodeId; }
  std::string name() override { return nodeId; }
  std::shared_ptr<Settings> settingsRef() override { return nullptr; }
  std::shared_ptr<ofFbo> inputFrame() override { return nullptr; }
  int inputCount() override { return 2; }
  void drawSettings() override {}
  void drawOptionalSettings() override {}
  std::shared_ptr<VideoSourceSettings> sourceSettings() override { return nullptr; }
  std::shared_ptr<ofFbo> frame() override { return nullptr; }
  ConnectableType connectableType() override { return kind; }

  std::string nodeId;
  ConnectableType kind;
};

std::shared_ptr<Node> shader(const std::string &id) { return std::make_shared<Node>(id, ConnectableTypeShader); }
std::shared_ptr<Node> source(const std::string &id) { return std::make_shared<Node>(id, ConnectableTypeSource); }

// Links both ends the way the graph service does. Nodes and their connections hold each other;
// the graph breaks those cycles at the end of the test as the graph service does when it clears.
struct TestGraph {
  std::vector<std::shared_ptr<Connection>> links;

  // A test may have removed a link that is still listed here, so a second removal must do no harm,
  // and a removal must leave connection->start set.
  ~TestGraph() {
    for (auto &connection : links) connection->start->removeConnection(connection);
  }

  std::shared_ptr<Connection> link(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> end,
                                   int outputSlot = 0, int inputSlot = 0) {
    ConnectionType type = start->connectableType() == ConnectableTypeSource ? ConnectionTypeSource : ConnectionTypeShader;
    auto connection = std::make_shared<Connection>(start, end, type, outputSlot, inputSlot);
    // An output slot holds a list, so one output can feed several nodes. An input slot holds one
    // connection: a second link into it replaces the first there, but the first stays in its
    // start's list.
    start->outputs[outputSlot].push_back(connection);
    end->inputs[inputSlot] = connection;
    links.push_back(connection);
    return connection;
  }
};
} // namespace

TEST(Connection, SerializesEndsByIdWithFreshIds) {
  auto generator = source("gen");
  auto mixer = shader("mix");
  // Built directly and stored in neither node, so no ownership cycle arises and nothing has to be
  // cut.
  Connection first(generator, mixer, ConnectionTypeSource, 0, 1);
  Connection second(generator, mixer, ConnectionTypeSource, auxOutputSlot, 0);
  EXPECT_EQ(first.id.size(), 36u);
  EXPECT_NE(first.id, second.id);
  EXPECT_EQ(first.serialize(), (nlohmann::json{{"id", first.id}, {"start", "gen"}, {"end", "mix"}, {"type", 1},
                                               {"inputSlot", 1}, {"outputSlot", 0}}));
  EXPECT_EQ(second.serialize()["outputSlot"], 10);
}

TEST(Connectable, RemoveConnectionDetachesBothEndsButSparesALaterLinkOnTheSlot) {
  TestGraph graph;
  auto a = shader("a"), b = shader("b"), c = shader("c");
  auto ab = graph.link(a, b);
  auto ac = graph.link(a, c);
  a->removeConnection(ab);
  // The slot's entry is erased, not left behind with a null connection.
  EXPECT_TRUE(b->inputs.empty());
  ASSERT_EQ(a->outputs[0].size(), 1u);
  EXPECT_EQ(a->outputs[0][0], ac);

  // c's input 0 now holds a newer connection: removing the old one only cleans its start.
  auto stale = std::make_shared<Connection>(b, c, ConnectionTypeShader, 0, 0);
  // Wired at its start only: graph.link would also write it into c's input 0 and push ac out.
  b->outputs[0].push_back(stale);
  c->removeConnection(stale);
  EXPECT_FALSE(b->hasOutputAtSlot(0));
  // The key itself goes with the last connection; an emptied list is not left under it.
  EXPECT_FALSE(b->outputs.count(0));
  EXPECT_EQ(c->inputs[0], ac);
}

TEST(Connectable, OutputSlotLookupsLeaveTheMapAlone) {
  TestGraph graph;
  auto a = shader("a"), b = shader("b");
  graph.link(a, b, auxOutputSlot, 0);
  EXPECT_EQ(a->connectableAtOutputSlot(auxOutputSlot), b);
  EXPECT_EQ(a->connectableAtOutputSlot(0), nullptr);
  EXPECT_FALSE(a->hasOutputAtSlot(0));
  // Counted after the lookups on purpose: reading slot 0 with operator[] would have added an empty
  // list and made this 2.
  EXPECT_EQ(a->outputs.size(), 1u);
}

TEST(Connectable, UpstreamSearchPrefersInputZeroAndStopsOnLoops) {
  TestGraph graph;
  auto camera = source("camera"), movie = source("movie");
  auto a = shader("a"), b = shader("b"), mixer = shader("mixer");
  graph.link(a, b);
  graph.link(b, mixer, 0, 0);
  graph.link(camera, mixer, 0, 1);
  std::set<std::shared_ptr<Connectable>> visited;
  // Input 0 leads through b to a and ends there without a source, so the search falls back to
  // input 1 and finds the camera.
  EXPECT_EQ(mixer->upstreamOfType(ConnectableTypeSource, visited), camera);

  graph.link(movie, a);
  visited.clear();
  // Now the branch at input 0 ends in a source too, and it wins over the camera directly at input
  // 1. The set is emptied first, or the nodes of the last search would count as seen.
  EXPECT_EQ(mixer->upstreamOfType(ConnectableTypeSource, visited), movie);

  // A loop that the graph would refuse still ends the search.
  auto x = shader("x"), y = shader("y");
  graph.link(x, y);
  graph.link(y, x);
  visited.clear();
  EXPECT_FALSE(x->hasUpstreamOfType(ConnectableTypeSource, visited));
}

TEST(Connectable, ReachesFollowsEveryOutputSlot) {
  TestGraph graph;
  auto a = shader("a"), b = shader("b"), c = shader("c");
  graph.link(a, b, auxOutputSlot, 0);
  graph.link(b, c, 0, 1);
  EXPECT_TRUE(a->reaches(c));
  // A node reaches itself without any link, which also makes a link from a node to itself count as
  // a loop.
  EXPECT_TRUE(a->reaches(a));
  EXPECT_FALSE(c->reaches(a));
}

TEST(Strand, NameWalksFromEachHeadAndStopsAfterTwentyCharacters) {
  TestGraph graph;
  auto s = source("src"), a = shader("A"), b = shader("B");
  graph.link(s, a);
  graph.link(a, b);
  // The list is out of order on purpose: the name starts at the node without inputs and follows
  // the links.
  EXPECT_EQ(Strand::strandName({a, s, b}), "src->A->B");

  auto longHead = source("a-very-long-source-name");
  graph.link(longHead, shader("hidden"));
  // The head has 23 characters, already past twenty. It is kept whole, and the walk ends before
  // the node linked below it.
  EXPECT_EQ(Strand::strandName({longHead}), "a-very-long-source-name");
}
