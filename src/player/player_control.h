#pragma once
// The hero. Driven by on-screen buttons (the Btn operations), a few keyboard keys, its own
// animation events (EventAnim) and level objects that write its public fields.

#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "player/characters.h"
#include "player/dead_event.h"

namespace ashblade {

class PlayerControl : public Characters {
 public:
  /// The level's hero: cached, searched again when gone; may be empty.
  static Ref<PlayerControl> Instance();

  // Fields, in declaration order.
  /// The hero's play object: shown while a level is played.
  Ref<SceneObject> PlayerGame;
  /// Hidden when the shop opens; the hero's own operations do not use it.
  Ref<SceneObject> TorvoGame;
  Ref<SceneObject> PlayerHealth;
  Ref<SceneObject> PlayerButton;
  Ref<SceneObject> PlayerCoins;
  /// The visible body; its rotation gates the game-over scene load.
  Ref<SceneObject> body;
  /// Horizontal command: −1 left, +1 right, 0 none (a BtnMove value is used unchanged).
  float direction = 0;
  bool move = false;
  /// An attack-type input happened since the last physics step that had none.
  bool MyAttack = false;
  /// Footsteps: the first sound source on the hero's own object (set-up).
  Ref<AudioSource> audioMove;
  /// Windy level: the run-speed event gives 8 instead of 16.
  bool isWind = false;
  Ref<AudioSource> audioAttack;
  Ref<AudioSource> audioCoin;
  Ref<AudioSource> audioRespawn;
  /// Horizontal axis value read by turning and the running dust; nothing writes it.
  float _moveX = 0;
  /// Hit protection: true from a hit until isAttackTime seconds later.
  bool isAttack = false;
  /// Raised while the hero is dead.
  DeadEvent Dead;
  float isAttackTime = 0;
  Ref<SceneObject> dashAnim;
  /// Jump ceiling marker: a jump's push ends once the hero reaches its height.
  Ref<SceneObject> MaxJump;
  Ref<AudioSource> audioJump;
  Ref<AudioSource> audioHit;
  bool IsDash = false;
  /// A jump push is in progress.
  bool Jump = false;
  /// The hero stands in the level exit's area.
  bool _CompleteGame = false;
  /// A level has just been won; read and cleared by the level reward.
  bool AddMoney = false;

  // Buttons.
  void BtnMove(float direction);
  void BtnStopMove();
  void BtnJump();
  void BtnAttack();
  void BtnDash();
  void BtnFire();

  // Movement.
  bool isGround();
  void MovePlayer();
  void JumpPlayer();
  void CharAnim();
  void IfAttack();
  void AudioMove();
  void CoinSoundPlay();

  // Combat and death.
  bool IsDead() override;
  void OnDead();
  void Death() override;
  void FireBall(int value) override;

  void setUp() override;
  void triggerEnter(Collider& other) override;
  void onFixedUpdate() override;
  void onUpdate() override;
  void onCollisionEnter(Collider& other) override;
  void onApplicationQuit() override;

  static void describe(TypeBuilder<PlayerControl>& t);

 protected:
  Routine TakeDamage() override;

 private:
  /// Death has set "idle" since the last frame update.
  bool respawnIdlePending_ = false;
};

}  // namespace ashblade
