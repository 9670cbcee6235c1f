// The hero's set-up, its per-step and per-frame loops, running, jumping, turning, the ground test
// and the on-screen buttons. Combat and death are in player_combat.cpp, pickups in
// player_pickups.cpp.

#include "player/player_control.h"

#include "level/down_player.h"
#include "platform/input/key_codes.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/lazy_instance.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "player/coins_manager.h"
#include "progress/character_editor.h"
#include "progress/stored_keys.h"

namespace ashblade {

namespace {

struct PlayerControlShared {
  Ref<PlayerControl> instance;
};

/// The shop's editor panel is shown: the hero stands still meanwhile. A shop editor without its
/// panel is a configuration fault, which ends the caller's step.
bool shopPanelShown() {
  Ref<CharacterEditor>& editor = CharacterEditor::shared().me;
  return editor && editor->mainPanelActive();
}

}  // namespace

Ref<PlayerControl> PlayerControl::Instance() { return lazyInstance(classWide<PlayerControlShared>().instance); }

// ---------------------------------------------------------------------------------------------
// Buttons

void PlayerControl::BtnMove(float value) {
  direction = value;
  move = true;
}

void PlayerControl::BtnStopMove() {
  direction = 0;
  Anim->setBool("now_move", false);
  move = false;
}

void PlayerControl::BtnJump() {
  if (IsGround) Jump = true;
}

// ---------------------------------------------------------------------------------------------
// Set-up and loops

void PlayerControl::setUp() {
  Characters::setUp();
  audioMove = getComponent<AudioSource>();
  Capsule = getComponent<CapsuleCollider2D>();
  if (Ref<CoinsManager> coins = CoinsManager::Instance()) coins->setCollectedHealths(5);
}

void PlayerControl::onFixedUpdate() {
  // 1. The push of a jump ends at the ceiling marker, even while the hero is suspended.
  if (transform().position().y >= MaxJump->transform().position().y) Jump = false;
  // 2. Suspended in the shop, or dead (reading IsDead raises Dead while Health is gone).
  if (shopPanelShown()) return;
  if (IsDead()) return;
  // 3 to 5 use the ground test of the previous step.
  if (Jump) JumpPlayer();
  MovePlayer();
  CharAnim();
  IsGround = isGround();
  if (!Jump && PowerJump > 1) PowerJump = 1;
  if (runtime().input().keyDown(KeyCode::Space)) {
    if (IsGround) Jump = true;
  } else if (IsGround && !Jump) {
    Anim->resetTrigger("jump");
  }
}

void PlayerControl::onUpdate() {
  if (shopPanelShown()) return;

  Ref<CoinsManager> coins = CoinsManager::Instance();
  if (coins && coins->CollectedHealths() <= 0) {
    // Out of lives: repeated on every frame until the level flow refills the counter.
    Anim->setTrigger("idle");
    object().setParent(&DownPlayer::Me()->ReSpawn.require(), true);
    move = false;
    Health = 100;
    if (body->transform().rotation().z == 0) {
      runtime().scenes().loadScene("GameOver");
      if (PlayerGame && PlayerGame->activeSelf()) {
        // A hidden hero hears no quit callback, so the coins of this run are kept now; otherwise
        // quitting from the game-over screen would lose them.
        runtime().store().setInt(stored::Coins, coins->CollectedCoins());
        PlayerGame->setActive(false);
      }
    }
  }

  if (!IsGround && !MyAttack) {
    Anim->setTrigger("jump");
    Anim->setBool("now_move", false);
  }
  // Standing: a stale "idle" is reset, except the one a respawn has just set, which is the death
  // state's way out and would otherwise be lost whenever the hero comes back on the ground.
  if (!Jump && !move && IsGround && !respawnIdlePending_) Anim->resetTrigger("idle");
  respawnIdlePending_ = false;
  if (health) health->SetValueBar(static_cast<float>(Health), 100);
  if (DestroyFire) {
    FireDestroy->setActive(false);
    DestroyFire = false;
  }
  if (IsDash) {
    dashAnim->setActive(false);
    IsDash = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Movement

bool PlayerControl::isGround() {
  glm::vec2 centre(groundPoints->transform().position());
  PhysicsWorld& physics = *runtime().system<PhysicsWorld>();
  for (const Ref<Collider>& hit : physics.overlapCircle(centre, _GroundedRadius, m_WhatIsGround))
    if (Collider* c = hit.get(); c && &c->object() != &object()) return true;
  return false;
}

void PlayerControl::MovePlayer() {
  if ((IsRight && (_moveX > 0 || direction > 0)) || (!IsRight && (_moveX < 0 || direction < 0))) ChangeDir();
  if (!Jump && IsGround && move && direction != 0) Anim->setBool("now_move", true);

  // The object's position rather than the body's: a respawn or a fall zone moves the object
  // between steps, and the body only follows at the next step.
  const float dt = runtime().time().deltaTime();
  // The hero's sideways motion is only this move. Its capsule has no friction, so a sideways
  // velocity that a contact left behind (landing on a coin, bumping a key) would otherwise carry
  // it along for good, even into a pit; gravity and the jump push keep the vertical velocity.
  Rb->setVelocity({0, Rb->velocity().y});
  glm::vec2 here(transform().position());
  Rb->movePosition(here + glm::vec2(direction * (MoveSpeed - 2) * dt / 2, 0));

  if (!audioMove->isPlaying() && direction != 0 && !Jump && IsGround) AudioMove();
}

void PlayerControl::JumpPlayer() {
  if (!audioJump->isPlaying()) {
    audioJump->setPitch(runtime().random().range(0.9f, 1.2f));
    audioJump->play();
  }
  Anim->setTrigger("jump");
  Rb->addForce({0, PowerJump});
}

void PlayerControl::CharAnim() {
  const Input& in = runtime().input();
  if (in.keyDown(KeyCode::Mouse1)) {
    IfAttack();
  } else if (in.keyDown(KeyCode::Q)) {
    Anim->setTrigger("Block");
    IfAttack();
  } else if (in.keyDown(KeyCode::Alpha1)) {
    Anim->setTrigger("Cast");
    IfAttack();
  } else if (in.keyDown(KeyCode::LeftControl) && IsGround) {
    move = true;
    direction = IsRight ? -1.0f : 1.0f;
    Anim->setTrigger("Dash");
    dashAnim->setActive(true);
  } else {
    MyAttack = false;
  }
}

void PlayerControl::IfAttack() {
  Anim->resetTrigger("jump");
  MyAttack = true;
}

void PlayerControl::AudioMove() {
  audioMove->setPitch(runtime().random().range(0.85f, 1.1f));
  audioMove->play();
}

// ---------------------------------------------------------------------------------------------
// Scene format

}  // namespace ashblade
