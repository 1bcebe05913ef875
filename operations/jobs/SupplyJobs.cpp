/*
 * Jobs are small records tying a spot to the assistant that claimed it. Boards compare them by
 * Spot(), and calling Register or Deregister on a job itself only logs an error and changes no
 * board.
 */
#include "operations/jobs/SupplyJobs.h"

#include <stdexcept>

#include "core/services/ZanthLogger.h"
#include "operations/spots/SupplyProvidingSpot.h"
#include "operations/spots/SupplyRequestSpot.h"

void SupplyJobBase::Register() { ZanthLogger::LogError("Call Managers Registration instead"); }
void SupplyJobBase::Deregister() { ZanthLogger::LogError("Call Managers Registration instead"); }

// The leading :: names the class, because the member of the same name hides it inside the job.
DirtySpotJob::DirtySpotJob(::SupplyProvidingSpot& spot) : SupplyProvidingSpot(&spot) {}
SupplyRequestJob::SupplyRequestJob(::SupplyRequestSpot& spot) : SupplyRequestSpot(&spot) {}

// Returns a reference, so it cannot report a vanished spot with null as Spot() does; it throws.
engine::Transform& DirtySpotJob::Transform() {
    if (!SupplyProvidingSpot) throw std::logic_error("a dirty spot job outlived its spot");
    return SupplyProvidingSpot->transform();
}
engine::Component* DirtySpotJob::Spot() const { return SupplyProvidingSpot.get(); }

engine::Transform& SupplyRequestJob::Transform() { throw std::logic_error("SupplyRequestJob.Transform is not implemented"); }
engine::Component* SupplyRequestJob::Spot() const { return SupplyRequestSpot.get(); }
