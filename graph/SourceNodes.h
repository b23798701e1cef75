#pragma once
#include <memory>
#include <string>

class AvailableVideoSourceShader;
class Connectable;
class ofFbo;

// The graph's source nodes as the graph service reaches them: the sources' service, which
// stands on the graph, makes, finds, copies and shows them.
class SourceNodes {
public:
  virtual std::shared_ptr<Connectable> sourceNodeForId(const std::string &id) = 0;
  // A copy of a source node under a fresh id at (0, 0), added; null for kinds that are not copied.
  virtual std::shared_ptr<Connectable> pasteSourceNode(const std::shared_ptr<Connectable> &original) = 0;
  // A source running the catalogue entry's generator at (x, y), added; null when it cannot be made.
  virtual std::shared_ptr<Connectable> addGeneratorSource(const AvailableVideoSourceShader &entry, float x, float y) = 0;
  virtual std::shared_ptr<ofFbo> defaultPreviewFrame() = 0;
  virtual void moveOutputWindow(std::shared_ptr<Connectable> from, std::shared_ptr<Connectable> to) = 0;
  virtual void releaseOutputWindow(std::shared_ptr<Connectable> node) = 0;
  virtual bool hasOutputWindow(std::shared_ptr<Connectable> node) = 0;

protected:
  ~SourceNodes() = default;
};
