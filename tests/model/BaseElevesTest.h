#pragma once
// A base with the student table and stand-ins for the tables it points to, shared by the tests of the
// student table and of its accessors.

#include "BaseTablesRessourcesTest.h"

#include "model/ecole/WinDivisionGEP.h"
#include "model/eleves/WinEleve.h"

#include <functional>

namespace testeleves {

// A stand-in for the GEP student table: what the student table reads of it is the number in the
// establishment.
struct TArticleEleveGEPTest {
    std::uint32_t Ident;
    TypeChaineCourte11 NumeroDansEtablissement;
};

inline std::shared_ptr<const TDescriptionTable> DescriptionEleveGEPTest() {
    static const auto d = [] {
        TDeclarationTable<TArticleEleveGEPTest> t(QStringLiteral("ELEVEGEP"), QStringLiteral("TNetEleveGEP"));
        t.Champ(QStringLiteral("NumeroDansEtablissement"), &TArticleEleveGEPTest::NumeroDansEtablissement);
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

class TNetEleveGEPTest : public TNetTableEntite<TArticleEleveGEPTest> {
public:
    explicit TNetEleveGEPTest(BaseRessourcesTest& base) : TNetTableEntite(base, DescriptionEleveGEPTest()) {
        base.Enregistrer(*this);
        CreerXi();
    }
    std::uint32_t Ajouter(const QString& numero) {
        TArticleEleveGEPTest a{};
        a.NumeroDansEtablissement = numero;
        std::uint32_t n = 0;
        CreerArticle(a, n);
        return n;
    }
};

// The reference tables of one base, each with a few records.
struct BaseEleves {
    BaseRessourcesTest base;
    TNetReferenceTest villes{base, QStringLiteral("VILLE")};
    TNetReferenceTest pays{base, QStringLiteral("PAYS")};
    TNetReferenceTest mefs{base, QStringLiteral("MEF")};
    TNetReferenceTest regimes{base, QStringLiteral("REGIME")};
    TNetReferenceTest regimesSortie{base, QStringLiteral("REGIMESORTIE")};
    TNetReferenceTest statuts{base, QStringLiteral("STATUTELEVE")};
    TNetReferenceTest provenances{base, QStringLiteral("PROVENANCE")};
    TNetReferenceTest motifs{base, QStringLiteral("MOTIFSORTIE")};
    TNetReferenceTest etablissements{base, QStringLiteral("ETABLISSEMENT")};
    TNetEleveGEPTest elevesGEP{base};
    TNetDivisionGEP divisions{base};
    TNetEleve eleves{base, 1};

    BaseEleves() {
        for (TNetXi* t : std::initializer_list<TNetXi*>{&divisions, &eleves}) {
            base.Enregistrer(*t);
            t->Initialiser();
            t->CreerXi();
        }
        for (TNetReferenceTest* t : {&villes, &pays, &mefs, &statuts, &provenances, &motifs})
            for (int i = 1; i <= 5; ++i)
                t->Ajouter(QStringLiteral("%1 %2").arg(t->Nom()).arg(i));
        regimes.Ajouter(QString()); // the default regime: empty label
        regimes.Ajouter(QStringLiteral("Externe"));
        regimes.Ajouter(QStringLiteral("Interne"));
        regimesSortie.Ajouter(QString());
        regimesSortie.Ajouter(QStringLiteral("Libre"));
        etablissements.Ajouter(QStringLiteral("Collège"));
        for (int i = 1; i <= 3; ++i)
            elevesGEP.Ajouter(QStringLiteral("GEP-%1").arg(i));
        AjouterDivision(QStringLiteral("3A"));
        AjouterDivision(QStringLiteral("4B"));
    }
    std::uint32_t AjouterDivision(const QString& nom) {
        TArticleDivisionGEP d{};
        d.Nom = nom;
        std::uint32_t n = 0;
        divisions.CreerArticle(d, n);
        return n;
    }
    // The first record of that label in a reference table.
    static std::uint32_t NumeroDe(TNetReferenceTest& t, const QString& nom) {
        for (std::uint32_t n : t.TousLesNumeros())
            if (t.Article(n).Nom.VersChaine() == nom) return n;
        return 0;
    }
    std::uint32_t Creer(const QString& nom, const QString& prenom, double date,
                        const std::function<void(TArticleEleve&)>& modifier = {}) {
        TArticleEleve a;
        eleves.InitialiserArticleEleve(a);
        a.Nom = nom;
        a.Prenom = prenom;
        a.Date = date;
        if (modifier) modifier(a);
        std::uint32_t n = 0;
        const IResultat r = eleves.CreerArticle(a, n);
        return r && r->EstErreur() ? 0 : n;
    }
};

// Default records by table name, as the reference tables answer them.
inline void InstallerServices() {
    ReinitialiserServicesTablesRessources();
    TServicesTablesRessources& s = ServicesTablesRessources();
    s.NumeroParDefaut = [](INetBaseTables& b, const QString& t) -> std::uint32_t {
        if (t == QStringLiteral("REGIME") || t == QStringLiteral("REGIMESORTIE") ||
            t == QStringLiteral("ETABLISSEMENT")) {
            TNetXi* table = b.TableXi(t);
            return table != nullptr && table->Nombre() != 0 ? 1 : 0;
        }
        return 0;
    };
    s.LibelleReference = [](INetBaseTables& b, const QString& t, std::uint32_t n) {
        auto* table = dynamic_cast<TNetReferenceTest*>(b.TableXi(t));
        return table != nullptr && table->Handle()->XiExiste(n) ? table->Article(n).Nom.VersChaine()
                                                                : QString();
    };
    s.DumpReference = [](INetBaseTables&, const QString& t, std::uint32_t n, int indentation, bool) {
        return QStringLiteral("%1%2 N°%3").arg(QString(), indentation).arg(t).arg(n);
    };
}

} // namespace testeleves
