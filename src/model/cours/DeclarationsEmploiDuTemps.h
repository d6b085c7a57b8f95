// What the timetable write layer sets up when the program starts, before any base is opened, and
// releases at its end.
//
// Orders and error results travel as serialised objects (an order written to a command journal, a
// result handed back): a stream names the class and the reader creates it from the registry of
// creatable classes (core/MetaInfo.h). Each timetable order and each timetable error therefore has a
// serialisable form, registered at start-up under its class name: the order writes and reads its
// request (slot, then its values), an access error its kind and code. TErreurOperationRefusee is
// registered on its first use only.
#pragma once
#include "core/MetaInfo.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/OrdresEmploiDuTemps.h"

#include <memory>

// The serialisable form of one timetable order class: the order, written and read as its request.
// Read from a stream, the order is made on slot 0 with neutral values, then its request read.
class TOrdreEmploiDuTempsSerialisable : public TObjetSerialisable {
public:
    explicit TOrdreEmploiDuTempsSerialisable(std::unique_ptr<TOrdreEmploiDuTemps> Ordre)
        : ordre_(std::move(Ordre)) {}
    TOrdreEmploiDuTemps& Ordre() const { return *ordre_; }
    // Raises std::invalid_argument on a formatter that is not binary.
    void Ecrire(TCustomFormatter& Formatter) const override;
    void Lire(TCustomFormatter& Formatter) override;

private:
    std::unique_ptr<TOrdreEmploiDuTemps> ordre_;
};
// One class of it per order class (the registry tells classes by their C++ type).
template <class O> class TOrdreSerialisable : public TOrdreEmploiDuTempsSerialisable {
public:
    explicit TOrdreSerialisable(std::unique_ptr<O> Ordre)
        : TOrdreEmploiDuTempsSerialisable(std::move(Ordre)) {}
    O& OrdreType() const { return static_cast<O&>(Ordre()); }
};

// The serialisable form of a timetable error: an access error writes its kind and code (Integers).
class TErreurEmploiDuTempsSerialisable : public TObjetSerialisable {
public:
    explicit TErreurEmploiDuTempsSerialisable(std::shared_ptr<TErreurEmploiDuTemps> Erreur)
        : erreur_(std::move(Erreur)) {}
    const std::shared_ptr<TErreurEmploiDuTemps>& Erreur() const { return erreur_; }
    void Ecrire(TCustomFormatter& Formatter) const override;
    void Lire(TCustomFormatter& Formatter) override;

private:
    std::shared_ptr<TErreurEmploiDuTemps> erreur_;
};
template <class E> class TErreurSerialisable : public TErreurEmploiDuTempsSerialisable {
public:
    using TErreurEmploiDuTempsSerialisable::TErreurEmploiDuTempsSerialisable;
};

// The serialisable form of an error, its class registered first when it is not yet (the refusal
// error's registration happens here, on its first use). Nullptr for another kind of result.
std::unique_ptr<TErreurEmploiDuTempsSerialisable> ErreurEmploiDuTempsSerialisable(const IResultat& Erreur);

// The class names registered at start-up, in their order.
QStringList ClassesDeclareesEmploiDuTemps();

// Traces the modules' initialisation, registers the order and error classes, and adds the release of
// the four timetable objects and the four access objects to the program's finalisation. Idempotent.
void EnregistrerEcritureEmploiDuTemps();
// What the finalisation runs: the timetable objects of the slots, then the access objects, are freed.
void LibererEcritureEmploiDuTemps();
