// The orders that change the information record of the current base, request side: the common base
// of every such order and the value each typed order carries.
//
// A change of the current base's record is never written directly: a setter builds an order, runs it
// (ExecuterEtLiberer) and frees it. The treatment writes the record of the slot that is current when
// it runs; then the base is marked as holding unsaved changes. A failure to mark it is the order's
// failure: it leaves the order's road as an exception, so the order's transaction puts the record back
// and the caller is told (the change is never kept silently unrecorded).
//
// Orders run in this process only: they carry their values as members, with no request encoding.
#pragma once
#include "core/Domaine.h"
#include "core/Duree.h"
#include "database/OrdreReseau.h"
#include "model/ecole/InfosBase.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>

// The base of the current slot, which the orders mark as modified. Raises ExceptionZef when the
// current slot has no base.
INetBaseTables& BaseCouranteParametres();

class TOrdreParametreInfosBase : public TOrdreReseauParametres {
protected:
    // Bound to the current slot's base (BaseCouranteParametres).
    TOrdreParametreInfosBase();
    explicit TOrdreParametreInfosBase(INetBaseTables& Base) : TOrdreReseauParametres(Base) {}

    // Marks the base modified; a failure propagates (see the header).
    void ApresTraiter() override;

    // The record the treatment writes: the current slot's, as it stands when the treatment runs.
    static TypeInfosBase& Cible() { return InfosBaseCourante(); }
};

// ---- Typed values ----

class TCustomOrdreModifierParametreBoolean : public TOrdreParametreInfosBase {
public:
    bool ParametreBoolean() const { return valeur_; }

protected:
    explicit TCustomOrdreModifierParametreBoolean(bool Valeur) : valeur_(Valeur) {}

private:
    bool valeur_;
};

class TCustomOrdreModifierParametreCardinal : public TOrdreParametreInfosBase {
public:
    std::uint32_t ParametreCardinal() const { return valeur_; }

protected:
    explicit TCustomOrdreModifierParametreCardinal(std::uint32_t Valeur) : valeur_(Valeur) {}

private:
    std::uint32_t valeur_;
};

class TCustomOrdreModifierParametreInteger : public TOrdreParametreInfosBase {
public:
    std::int32_t ParametreInteger() const { return valeur_; }

protected:
    explicit TCustomOrdreModifierParametreInteger(std::int32_t Valeur) : valeur_(Valeur) {}

private:
    std::int32_t valeur_;
};

class TCustomOrdreModifierParametreString : public TOrdreParametreInfosBase {
public:
    const QString& ParametreString() const { return valeur_; }

protected:
    explicit TCustomOrdreModifierParametreString(QString Valeur) : valeur_(std::move(Valeur)) {}

private:
    QString valeur_;
};

class TCustomOrdreModifierParametreTDateTime : public TOrdreParametreInfosBase {
public:
    double ParametreDateTime() const { return valeur_; }

protected:
    explicit TCustomOrdreModifierParametreTDateTime(double Valeur) : valeur_(Valeur) {}

private:
    double valeur_;
};

class TCustomOrdreModifierParametreTypeDuree : public TOrdreParametreInfosBase {
public:
    TypeDureeStockee ParametreTypeDuree() const { return valeur_; }

protected:
    explicit TCustomOrdreModifierParametreTypeDuree(TypeDureeStockee Valeur) : valeur_(Valeur) {}

private:
    TypeDureeStockee valeur_;
};

// A colour (a Windows BGR value).
class TCustomOrdreModifierParametreTColor : public TOrdreParametreInfosBase {
public:
    std::int32_t ParametreTColor() const { return valeur_; }

protected:
    explicit TCustomOrdreModifierParametreTColor(std::int32_t Valeur) : valeur_(Valeur) {}

private:
    std::int32_t valeur_;
};

// A week set, copied into the order.
class TCustomOrdreModifierParametreTypeDomaine : public TOrdreParametreInfosBase {
public:
    const TDomaine& ParametreDomaine() const { return valeur_; }

protected:
    explicit TCustomOrdreModifierParametreTypeDomaine(const TDomaine& Valeur) : valeur_(Valeur) {}

private:
    TDomaine valeur_;
};

// A set value of 0 to 32 bytes, copied into the order's buffer.
class TCustomOrdreModifierParametreSetOf : public TOrdreParametreInfosBase {
public:
    static constexpr int TailleMaxSetOf = 32;
    std::int32_t SizeSetOf() const { return taille_; }
    const std::array<std::uint8_t, TailleMaxSetOf>& Tampon() const { return tampon_; }

protected:
    // Taille is kept within 0 to 32 (a size outside it copies nothing and is 0).
    TCustomOrdreModifierParametreSetOf(const void* Valeur, std::int32_t Taille);

private:
    std::array<std::uint8_t, TailleMaxSetOf> tampon_{};
    std::int32_t taille_ = 0;
};
