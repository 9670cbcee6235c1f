#pragma once
// The name of an enemy's current behaviour state and its timers, in seconds, for the state dumps
// and the designer overlay ("Patrol", PatrolTime 1.2 of PatrolExit 3).

#include <string>
#include <utility>
#include <vector>

namespace ashblade {

class Enemy;

struct EnemyStateInfo {
  /// "Idle", "Patrol", "Ranged", "Melee"; "None" before the first state is installed.
  std::string name;
  /// The state's timer fields by their names, in declaration order.
  std::vector<std::pair<std::string, float>> timers;
};

EnemyStateInfo enemyStateInfo(const Enemy& enemy);

}  // namespace ashblade
