/*
 * Holds results until deliver() hands them over as one batch.
 */
#include "platform/ads/result_outbox.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace ashblade {

void ResultOutbox::post(FinishCallback callback, ShowResult result) {
  if (callback) pending_.emplace_back(std::move(callback), result);
}

void ResultOutbox::deliver(Log& log) {
  // Taking the whole list out first leaves pending_ empty, so a post() from inside a callback goes
  // to the new list and cannot disturb this loop.
  auto batch = std::exchange(pending_, {});
  for (auto& [callback, result] : batch) {
    try {
      callback(result);
    } catch (const std::exception& e) {
      log.error(std::string("ad finish callback (") + toString(result) + ") failed: " + e.what());
    } catch (...) {
      log.error(std::string("ad finish callback (") + toString(result) + ") failed");
    }
  }
}

}  // namespace ashblade
