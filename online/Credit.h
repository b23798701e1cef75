#pragma once
#include <string>

// Who made a shader of the catalogue, as the online service lists it.
class Credit {
public:
  Credit(std::string name, std::string credit, std::string description)
      : name(std::move(name)), credit(std::move(credit)), description(std::move(description)) {}

  const std::string name;
  const std::string credit;
  const std::string description;
};
