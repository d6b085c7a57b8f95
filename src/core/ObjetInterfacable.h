// Process-wide helpers of the object layer: the shutdown sequence of singletons, the key order of
// GUID-keyed associations and the module-trace hook.
//
// Object lifetime is plain C++ (std::unique_ptr / std::shared_ptr); nothing here counts references.
// Registries that need a lock hold a std::mutex inside a function-local static, which C++ initialises
// once and thread-safely on first use.
#pragma once
#include <QtCore/QString>
#include <QtCore/QUuid>

// A singleton holder that must release its instance at program end. The application calls
// FinaliserClasses() once in its shutdown sequence; holders are finalised in the order they
// registered. A holder destroyed before that leaves the list by itself.
class TClasseFinalisable {
public:
    TClasseFinalisable() = default;
    TClasseFinalisable(const TClasseFinalisable&) = delete;
    TClasseFinalisable& operator=(const TClasseFinalisable&) = delete;
    virtual ~TClasseFinalisable();

    // Frees what the holder keeps. May register further holders: they are finalised in the same run.
    virtual void Finaliser() = 0;

    // Appends this holder to the finalisation list; a holder already listed is not added again.
    void InscrireFinalisation();
};

// Repeatedly takes the first registered holder off the list and finalises it, swallowing whatever it
// throws. The run stops after (number listed at the start + 101) finalisations, so that holders that
// keep registering each other cannot loop forever; what is still listed then is dropped.
void FinaliserClasses();

// Order of GUID keys: bytes 8-15 of each GUID (little-endian field layout) compared first as a signed
// little-endian 64-bit integer, then bytes 0-7 likewise. Answers -1, 0 or 1.
int ComparerGuid(const QUuid& a, const QUuid& b);
inline bool GuidEgal(const QUuid& a, const QUuid& b) {
    return ComparerGuid(a, b) == 0;
}
inline bool GuidDifferent(const QUuid& a, const QUuid& b) {
    return ComparerGuid(a, b) != 0;
}
inline bool GuidInferieur(const QUuid& a, const QUuid& b) {
    return ComparerGuid(a, b) < 0;
}

// Called with "Initialisation du module X." / "Finalisation du module X."; deliberately does nothing.
inline void TracerEtapeModule(const QString&) {}
