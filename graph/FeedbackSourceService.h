#pragma once
#include "core/ServiceContext.h"
#include "graph/FeedbackSource.h"

#include <map>
#include <memory>
#include <string>

// Every node's feedback ring by node id, and which feedback effect reads which ring.
class FeedbackSourceService : public ContextService<FeedbackSourceService, ServiceStart::SetUp> {
public:
  // Makes the default ring, which belongs to no node and has its frames from the start.
  void setup();
  void registerFeedbackSource(std::shared_ptr<FeedbackSource> source);
  // Unregisters the ring and releases its frames; consumers that hold it keep it.
  void removeFeedbackSource(const std::string &id);
  std::shared_ptr<FeedbackSource> feedbackSourceForId(const std::string &id);
  // A ring gets its frames when its first consumer chooses it.
  void setConsumer(const std::string &consumerId, std::shared_ptr<FeedbackSource> source);
  // A consumer that leaves the graph: a ring that nobody reads any more gives back its frames.
  void removeConsumer(const std::string &consumerId);
  bool isConsumed(const std::string &id);
  // Clears every ring that has frames; rings nobody reads stay without frames.
  void resizeAll();

  std::map<std::string, std::shared_ptr<FeedbackSource>> sources;
  std::map<std::string, std::shared_ptr<FeedbackSource>> consumers;
  std::shared_ptr<FeedbackSource> defaultFeedbackSource;

private:
  friend class ServiceContext;
  FeedbackSourceService() = default;
};
