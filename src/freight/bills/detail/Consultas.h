#pragma once
// Small helpers of the freight screens: named queries of a form, fresh
// statements on "Data_Base", and fields read as numbers and texts.
#include <cfenv>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Controls.h"

namespace freight_detail {

// A query of the form on "Data_Base" holding the lines.
inline db::TQuery* Consulta(rtl::TComponent* dono, const char* nome, std::initializer_list<const char*> linhas) {
    db::TQuery* q = vcl::Make<db::TQuery>(dono, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

// A statement of its own (the blocks that commit by themselves), freed by
// the caller's scope.
inline std::unique_ptr<db::TQuery> Nova(std::initializer_list<const char*> linhas) {
    auto q = std::make_unique<db::TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

// A switch of the company configuration: on only when it reads 1 (as a
// number, so "01" or "1,0" count too), for every freight screen alike.
inline bool ConfiguracaoUm(const char* campo) {
    const rtl::Variant v = U_KORVA::RetornaConfiguracao(campo);
    if (v.IsNullOrEmpty()) return false;
    return rtl::StrToFloatDef(rtl::Trim(rtl::VarToStr(v)), 0) == 1;
}

inline double Numero(db::TDataSet& ds, const char* campo) {
    const db::TField& f = ds.FieldByName(campo);
    return f.IsNull() ? 0.0 : f.AsFloat();
}

// Null or blank.
inline bool Vazio(db::TDataSet& ds, const char* campo) {
    const db::TField& f = ds.FieldByName(campo);
    return f.IsNull() || rtl::Trim(f.AsString()).empty();
}

inline std::string Texto(db::TDataSet& ds, const char* campo) { return ds.FieldByName(campo).AsString(); }

// x rounded at the scale (100 for cents), halves to the even neighbour.
inline double ArredondaPar(double x, double escala) {
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x * escala) / escala;
    std::fesetround(modo);
    return r;
}

// A party's address block: the entity's own columns, or its rural
// property's when the bill says the party is one.
struct TParte {
    std::string Endereco, Cidade, UF, CPF, Inscricao;
};

// The rural property `id` read through the browse's Q_PropriedadeRural;
// empty when there is none.
inline TParte Propriedade(db::TQuery& q, double id) {
    q.Close();
    q.ParamByName("Propriedade").SetAsFloat(id);
    q.Open();
    if (q.IsEmpty()) return {};
    return {Texto(q, "Propriedade"), Texto(q, "Cidade"), Texto(q, "UF"), Texto(q, "CPF"), Texto(q, "Inscricao")};
}

// Focuses the control when it can take the focus.
inline void FocaControle(vcl::TWinControl* c) {
    if (c && c->Enabled() && c->CanFocus()) c->SetFocus();
}

}  // namespace freight_detail
