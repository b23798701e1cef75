#pragma once
#include "core/Icon.h"
#include "core/ServiceContext.h"
#include <memory>
#include <vector>

// The icons of the category folders under "images", one list sorted by file name, loaded on first use.
class IconService : public ContextService<IconService, ServiceStart::SetUp> {
public:
  IconService();
  void setup();
  void loadIcons();
  // A copy of the list; the copies share the Icon objects.
  std::vector<std::shared_ptr<Icon>> icons() const { return iconList; }

  std::shared_ptr<ofShader> shader;

private:
  std::vector<std::shared_ptr<Icon>> iconList;
};
