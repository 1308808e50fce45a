#pragma once
// A sample cell for the list containers: a name shown in its first text label.
#include <string>

#include "ui_kit/UEListComponent.h"

class UESampleListItem : public UEListComponent {
 public:
  const std::string& ItemName() const { return itemName; }
  void SetItemName(std::string name);

 private:
  void SetData();

  std::string itemName;
};
