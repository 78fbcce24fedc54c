// The slip fields of a modality: the bar code or digitable line cut into
// the record's columns by the layout the bank registry keeps per bar-code
// type, the small grid of those fields and the grid's values back into the
// record.
#include <algorithm>
#include <string>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;

namespace {
bool Numerico(const db::TField& f) {
    switch (f.DataType()) {
        case db::ftSmallint:
        case db::ftInteger:
        case db::ftLargeint:
        case db::ftFloat:
        case db::ftCurrency:
            return true;
        default:
            return false;
    }
}
}  // namespace

TF_Titulo_Pagar_Detalhe_Modalidade::CodigoBanco TF_Titulo_Pagar_Detalhe_Modalidade::CodigoDoBanco() const {
    switch (static_cast<int>(Num(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE").Value()))) {
        case 1: return {edtCodBarBB, rgTipoLayoutBB};
        case 33: return {edtCodBarSantander, rgTipoLayoutSantander};
        case 41: return {edtBanrisulCodBarraTT, rgpBanrisulTipoLayout};
        case 237:
            if (leiaute_pagfor == "CNAB 240") return {edtCodBarBradesco, rgTipoLayoutBradesco};
            return {ed_Codigo_Barra, rg_Linha_Barra};
        case 341: return {edtCodBarItau, rgTipoLayoutItau};
        case 356: return {edtCodBarReal, rgTipoLayoutReal};
        case 399: return {edtCodBarHSBC, rgTipoLayoutHSBC};
        case 409: return {edtCodBarUnb, rgTipoLayoutUnb};
        case 422: return {edtSafraCodBarraTT, rgpSafraTipoLayout};
        case 637: return {edtSofisaCodBarraTT, rgpSofisaTipoLayout};
        case 745: return {edtCodBarCtb, rgTipoLayoutCtb};
        case 748: return {Edt_CodBarraSicredi, RdGTipoLayoutSicredi};
        case 756: return {EdtCodBarraSicoob, RdGTipoLayoutSicoob};
        default: return {};
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    const CodigoBanco b = CodigoDoBanco();
    if (!b.codigo) return;
    const std::string codigo = b.codigo->Text();
    if (codigo.empty() || codigo == "!") return;
    db::TQuery& m = *MainTable;
    try {
        auto leiaute = Abre({"SELECT c.nome_campo, c.posicao, c.tamanho,",
                             "       MAX(c.posicao + c.tamanho - 1) OVER () posicao_maxima",
                             "  FROM korva_fin.v_config_boleto c",
                             " WHERE c.id_tipo_codbar = :id_tipo_codbar AND c.tipo = :tipo", " ORDER BY c.ordem"},
                            {{"id_tipo_codbar", m.FieldByName("ID_TIPO_CODBAR").Value()},
                             {"tipo", rtl::Variant(double(b.leiaute->ItemIndex()))}});
        db::TDataSet& l = *leiaute;
        if (!l.IsEmpty()) {
            const int maxima = static_cast<int>(Num(l.FieldByName("posicao_maxima").Value()));
            if (static_cast<int>(codigo.size()) < maxima) {
                vcl::MessageDlg("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
                                "banco!\rExistem campos parametrizados que vão até a posição " +
                                    std::to_string(maxima) + " e o código de barras informado possui apenas " +
                                    std::to_string(codigo.size()) + " posições.",
                                vcl::mtError, {vcl::mbOK});
                rtl::Abort();
            }
            for (l.First(); !l.Eof(); l.Next()) m.FieldByName(l.FieldByName("nome_campo").AsString()).Clear();
            std::string digitosValor;
            for (l.First(); !l.Eof(); l.Next()) {
                const std::string nome = l.FieldByName("nome_campo").AsString();
                const int posicao = static_cast<int>(Num(l.FieldByName("posicao").Value()));
                const int tamanho = static_cast<int>(Num(l.FieldByName("tamanho").Value()));
                const std::string pedaco = posicao >= 1 && size_t(posicao) <= codigo.size()
                                               ? codigo.substr(size_t(posicao - 1), size_t(std::max(tamanho, 0)))
                                               : std::string();
                db::TField& f = m.FieldByName(nome);
                if (rtl::UpperCase(nome) == "VALOR_DOCUMENTO") {
                    // The last two digits of the value are its cents, also
                    // when the layout cuts the value in pieces.
                    digitosValor += pedaco;
                    f.SetAsString(rtl::FloatToStr(rtl::StrToFloat(digitosValor) / 100));
                } else if (f.IsNull()) {
                    f.SetAsString(pedaco);
                } else if (Numerico(f)) {
                    f.SetAsString(rtl::FormatFloat("0.##", f.AsFloat()) + pedaco);
                } else {
                    f.SetAsString(f.AsString() + pedaco);
                }
            }
        }
    } catch (...) {
        MontaGridCamposBoleto();
        throw;
    }
    MontaGridCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCamposBoleto() {
    const CodigoBanco b = CodigoDoBanco();
    db::TQuery& m = *MainTable;
    if (!b.leiaute || m.FieldByName("ID_TIPO_CODBAR").IsNull()) return;
    auto pares = Abre({"SELECT DISTINCT c.descricao, c.nome_campo", "  FROM korva_fin.v_config_boleto c",
                       " WHERE NVL(c.id_tipo_codbar, 0) = :id_tipo_codbar AND c.tipo = :tipo"},
                      {{"id_tipo_codbar", m.FieldByName("ID_TIPO_CODBAR").Value()},
                       {"tipo", rtl::Variant(double(b.leiaute->ItemIndex()))}});
    Q_Grid->Close();
    db::TDataSet& p = *pares;
    if (p.IsEmpty()) return;
    // The rows are held in memory: a description or value is shown as it
    // stands, whatever it holds.
    Q_Grid->CreateDataSet();
    auto antes = Q_Grid->BeforeInsert;
    auto rolar = Q_Grid->BeforeScroll, rolou = Q_Grid->AfterScroll;
    Q_Grid->BeforeInsert = nullptr;
    Q_Grid->BeforeScroll = Q_Grid->AfterScroll = nullptr;
    try {
        for (p.First(); !p.Eof(); p.Next()) {
            const std::string nome = p.FieldByName("nome_campo").AsString();
            const db::TField& f = m.FieldByName(nome);
            std::string valor = Numerico(f) ? rtl::FormatFloat("0.##", f.AsFloat()) : f.AsString();
            if (valor.empty()) valor = " ";
            Q_Grid->Append();
            Q_Grid->FieldByName("DESCRICAO_CAMPO").SetAsString(p.FieldByName("descricao").AsString());
            Q_Grid->FieldByName("VALOR_CAMPO").SetAsString(valor);
            Q_Grid->FieldByName("NOME_CAMPO").SetAsString(nome);
            Q_Grid->Post();
        }
        Q_Grid->First();
    } catch (...) {
        Q_Grid->BeforeInsert = antes;
        Q_Grid->BeforeScroll = rolar;
        Q_Grid->AfterScroll = rolou;
        Q_Grid->Close();
        throw;
    }
    Q_Grid->BeforeInsert = antes;
    Q_Grid->BeforeScroll = rolar;
    Q_Grid->AfterScroll = rolou;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    db::TQuery* m = MainTable;
    if (!m || (m->State() != db::dsEdit && m->State() != db::dsInsert)) return;
    if (!Q_Grid->Active() || Q_Grid->IsEmpty()) return;
    auto copia = [&] {
        const std::string nome = Q_Grid->FieldByName("NOME_CAMPO").AsString();
        if (!rtl::Trim(nome).empty()) m->FieldByName(nome).SetAsString(Q_Grid->FieldByName("VALOR_CAMPO").AsString());
    };
    if (!todosCampos) {
        copia();
        return;
    }
    auto rolar = Q_Grid->BeforeScroll, rolou = Q_Grid->AfterScroll;
    Q_Grid->BeforeScroll = Q_Grid->AfterScroll = nullptr;
    const int atual = Q_Grid->RecNo();
    try {
        for (Q_Grid->First(); !Q_Grid->Eof(); Q_Grid->Next()) copia();
    } catch (...) {
        Q_Grid->BeforeScroll = rolar;
        Q_Grid->AfterScroll = rolou;
        throw;
    }
    Q_Grid->SetRecNo(atual);
    Q_Grid->BeforeScroll = rolar;
    Q_Grid->AfterScroll = rolou;
}
