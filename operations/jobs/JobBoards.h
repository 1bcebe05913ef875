#pragma once
// The job boards: scene registries of open jobs that spots post and
// withdraw and assistants claim. A board keeps one job per spot, so a spot
// posting again while its job is listed adds nothing, and withdrawing by
// the spot removes the listed one.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/extensions/CollectionExtensions.h"
#include "core/services/RegistrationManager.h"
#include "operations/jobs/SupplyJobs.h"

template <class TJob>
class SpotJobBoard : public RegistrationManager<TJob> {
    using Base = RegistrationManager<TJob>;

public:
    void Register(TJob* job) {
        if (job && !Find(job->Spot())) this->Registered().push_back(job);
    }
    void Deregister(TJob* job) {
        if (!job) return;
        auto& jobs = this->Registered();
        auto it = std::find_if(jobs.begin(), jobs.end(), [&](TJob* listed) { return listed->Spot() == job->Spot(); });
        if (it != jobs.end()) jobs.erase(it);
    }
    // The listed job of a spot, or null.
    TJob* Find(const engine::Component* spot) {
        for (TJob* listed : this->Registered())
            if (listed->Spot() == spot) return listed;
        return nullptr;
    }
    bool HasUnocupiedJob() {
        auto& jobs = this->Registered();
        return std::any_of(jobs.begin(), jobs.end(), [](TJob* job) { return !job->IsClaimed(); });
    }
    // A random unclaimed job.
    bool TryGetJob(TJob*& job) {
        job = nullptr;
        if (!HasUnocupiedJob()) return false;
        job = CollectionExtensions::RandomWhere(this->Registered(), [](TJob* j) { return !j->IsClaimed(); });
        return job != nullptr;
    }

    static void Reflect(engine::TypeBuilder<SpotJobBoard>& t) { t.template Base<Base>(ShortTypeName<Base>()); }
};

class DirtySpotsManager : public SpotJobBoard<DirtySpotJob> {
public:
    // The scene's board, or null (logged unless `report` is off) when the scene has none.
    static DirtySpotsManager* Board(bool report = true);
    static void Reflect(engine::TypeBuilder<DirtySpotsManager>& t) {
        t.Base<SpotJobBoard<DirtySpotJob>>(ShortTypeName<SpotJobBoard<DirtySpotJob>>());
    }
};

class SupplyRequestManager : public SpotJobBoard<SupplyRequestJob> {
public:
    static SupplyRequestManager* Board(bool report = true);
    static void Reflect(engine::TypeBuilder<SupplyRequestManager>& t) {
        t.Base<SpotJobBoard<SupplyRequestJob>>(ShortTypeName<SpotJobBoard<SupplyRequestJob>>());
    }
};

// A spot's hold on its job: posting while its job is still listed keeps
// that job (and any claim on it); a withdrawn job is never posted again.
template <class TJob, class TBoard>
class PostedJob {
public:
    TJob* get() const { return _job.get(); }

    template <class TSpot> void Post(TSpot& spot) {
        TBoard* board = TBoard::Board();
        if (!board) return;
        if (_job && board->Find(&spot) == _job.get()) return;
        _job = std::make_shared<TJob>(spot);
        board->Register(_job.get());
    }
    // Quietly when the scene is going and its board may have gone first.
    void Withdraw(bool report = true) {
        if (!_job) return;
        if (TBoard* board = TBoard::Board(report)) board->Deregister(_job.get());
    }

private:
    std::shared_ptr<TJob> _job;
};
