// A small base for exercising the base-file readers: two entity tables (rooms refer to buildings;
// rooms have an older record layout before version 12) and one data object that is not a table,
// registered in that order; and builders of files of each layout.
#pragma once
#include "core/ChaineCourte.h"
#include "database/FichierBase.h"
#include "database/Publisher.h"
#include "database/TableNet.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

struct TArticleImmeubleFuzz {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::int32_t Etages;
};
inline constexpr std::uint32_t TailleImmeubleFuzz = 4 + 42 + 4;

struct TArticlePieceFuzz {
    std::uint32_t Ident;
    TypeChaineCourte10 Nom;
    std::uint32_t Immeuble; // record number of IMMEUBLE
    std::int16_t Places;
};
inline constexpr std::uint32_t TaillePieceAvant12Fuzz = 4 + 11 + 4 + 4;

class TBaseTablesFuzz : public INetBaseTables {
public:
    bool EstDansEtat(int etat) const override { return etat == EtatBaseLecture; }
    TPublisherStd* PublisherTables() override { return &publisher_; }
    TNetXi* TableXi(const QString& nom) override;
    std::map<QString, TNetXi*> Tables;

private:
    TPublisherStd publisher_;
};

// A u32 count then that many bytes.
class TDonneeLibreFuzz : public TCustomNetDonnee {
public:
    TDonneeLibreFuzz(INetBaseTables& base) : TCustomNetDonnee(base, QStringLiteral("LIBRE")) {}
    QByteArray Contenu;

protected:
    IResultat LireEntete(TBinaryFormatter&) override { return {}; }
    IResultat LireDonnee(TBinaryFormatter& f) override;
    IResultat EcrireEntete(TBinaryFormatter&) override { return {}; }
    IResultat EcrireDonnee(TBinaryFormatter& f) override;
};

template <class R> class TTableFuzz : public TNetTableEntite<R> {
public:
    TTableFuzz(TBaseTablesFuzz& base, std::shared_ptr<const TDescriptionTable> d)
        : TNetTableEntite<R>(base, std::move(d)) {
        base.Tables[this->Nom()] = this;
        this->CreerXi();
    }
};

struct TBaseFuzz {
    TBaseTablesFuzz Base;
    TTableFuzz<TArticleImmeubleFuzz> Immeubles;
    TTableFuzz<TArticlePieceFuzz> Pieces;
    TDonneeLibreFuzz Libre{Base};
    TImageBase Image{Base};
    TBaseFuzz();
    // A few buildings and rooms, free bytes and parameters.
    void Remplir();
};

// ---- Files of each layout ----

struct TSectionFuzz {
    QByteArray Nom, Classe, Charge;
};
// The section payload of a data object as it writes it.
QByteArray ChargeFuzz(TCustomNetDonnee& Donnee);
// A current file (with a table count) or a version-14 one (without), with command blocks.
QByteArray FichierZEFFuzz(std::uint16_t Signature, std::optional<std::uint32_t> Nombre,
                          const QByteArray& Parametres, const std::vector<TSectionFuzz>& Sections,
                          const std::vector<QByteArray>& Commandes, const QByteArray& Version);
// A version-10 file: per table its name, ident counter and record blocks.
struct TTable10Fuzz {
    QByteArray Nom;
    std::uint32_t Compteur;
    std::vector<std::vector<QByteArray>> Blocs;
};
QByteArray Fichier10Fuzz(const std::vector<TTable10Fuzz>& Tables, const QByteArray& Parametres);
// The version record of a program of that major and minor number.
QByteArray VersionFuzz(std::uint32_t N1, std::uint32_t N2 = 0);
QByteArray ImmeubleFuzz(std::uint32_t Ident, const QString& Nom, std::int32_t Etages);
QByteArray PieceAvant12Fuzz(std::uint32_t Ident, const QByteArray& Nom, std::uint32_t Immeuble,
                            std::int32_t Places);
