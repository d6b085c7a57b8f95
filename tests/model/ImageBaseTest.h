// What a base holds, for the tests that save, reopen and compare a base: every table's ident counter and
// what the file keeps of its records, by record number.
#pragma once
#include "database/DescriptionArticle.h"
#include "database/NetBase.h"
#include "database/TableNet.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <map>

struct ImageTable {
    std::uint32_t Compteur = 0;
    std::map<std::uint32_t, QByteArray> Articles;
    bool operator==(const ImageTable&) const = default;
};
using ImageBase = std::map<QString, ImageTable>;

inline ImageBase Image(const TNetBase& base) {
    ImageBase image;
    for (TNetXi* t : base.TablesXi()) {
        auto* zef = dynamic_cast<TNetXiZEF*>(t);
        if (zef == nullptr) continue;
        ImageTable& it = image[t->Nom()];
        it.Compteur = t->CompteurIdent();
        // Only what the file keeps: memory-only fields (a subject's sort value...) start afresh on reading.
        const TDescriptionTable& d = zef->Description();
        QByteArray masque(int(d.TailleMemoire), '\0');
        for (const TChampFichier& f : d.FormatCourant().Champs) {
            const TChampArticle& c = d.Champs[std::size_t(f.Champ)];
            for (std::uint32_t i = 0; i < c.TailleTotale(); ++i)
                masque[int(c.Decalage + i)] = '\xFF';
        }
        for (std::uint32_t n : t->Handle()->XiListerNumeros(1)) {
            QByteArray o(int(d.TailleMemoire), '\0');
            t->Handle()->XiLireDans(n, o.data());
            for (int i = 0; i < o.size(); ++i)
                o[i] = char(o[i] & masque[i]);
            it.Articles[n] = o;
        }
    }
    return image;
}
