// The text prints of the freight-bill browse: the pre-printed road freight
// bill form, one page per selected bill, and the list of the current bill's
// cargo manifests.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/Selecionadas.h"
#include "foundation/U_KORVA.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/detail/Consultas.h"
#include "freight/manifest/detail/ListaManifesto.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

using freight_detail::Numero;
using freight_detail::Texto;
using freight_detail::Propriedade;
using freight_detail::TParte;

namespace {

// kNormal prints most boxes. The condensed k17 is for the consignee and some of the charges, and
// k20 is for the observation lines alone.
const rdprint::TFonte kNormal{rdprint::normal};
const rdprint::TFonte k17{rdprint::comp17};
const rdprint::TFonte k20{rdprint::comp20};

// With the default mask 12 becomes "12.00", while the mask "0" gives "12". The trim keeps padding
// from shifting the text off its column.
std::string Valor(db::TDataSet& ds, const char* campo, const char* mascara = "0.00") {
    return rtl::Trim(rtl::FormatFloat(mascara, Numero(ds, campo)));
}

// The position in the table is the stored code, so the order of the names must not change.
const char* ResponsavelSeguro(int codigo) {
    static const char* const nomes[] = {"REMETENTE",    "EXPEDIDOR",          "RECEBEDOR",
                                        "DESTINATARIO", "EMITENTE CTE",       "TOMADOR DO SERVICO"};
    // The range is tested before indexing: 3 gives DESTINATARIO, while -1 or 6 gives an empty
    // text.
    return codigo >= 0 && codigo <= 5 ? nomes[codigo] : "";
}

}  // namespace

// Swaps each line-break character for one space, so the length stays the same and CR LF leaves two
// spaces. A break left in the text would move the printer off the line being filled.
std::string TF_Fretes_CTRC::RemoveChar(const std::string& Line) {
    std::string s = Line;
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

// The close prints or previews what was placed, also after a failed page,
// and the list is read again either way; the first failure is the one shown.
void TF_Fretes_CTRC::ImprimeFretes() {
    // Opening stays outside RunAll: if it fails there is nothing to close, and neither the close
    // nor the refresh runs.
    RDprint1->Abrir();
    rtl::RunAll({[this] { ImprimeFormularios(); }, [this] { RDprint1->Fechar(); }, [this] { FiltrarTipo(); }});
}

// Needs RDprint1 already open, and leaves closing to ImprimeFretes. Each selected bill becomes one
// page, read from Q_Fretes while the walk stands on its row.
void TF_Fretes_CTRC::ImprimeFormularios() {
    db::TQuery& q = *Q_Fretes;
    const std::string cidadeEmpresa = CidadeEmpresa();
    // The page break comes before each bill except the first, so three bills give two breaks and
    // no blank page at either end.
    bool primeira = true;
    foundation::PercorreSelecionadas(*DBGrid1, q, [&] {
        if (!primeira) RDprint1->Novapagina();
        primeira = false;
        rdprint::TRDprint& rd = *RDprint1;
        // Positions are line, then column, on the pre-printed form, so changing one moves the text
        // out of its box. The number is padded to six digits: 123 prints as 000123.
        rd.ImpF(3, 77, rtl::FormatFloat("000000", Numero(q, "NUMERO_CTRC")), kNormal);
        rd.ImpF(6, 79, Texto(q, "CODIGO_FRETE"), kNormal);
        rd.ImpF(7, 57, cidadeEmpresa, kNormal);
        // The three slices count from 1 and rely on a dd/mm/yyyy text: 05/03/2024 gives 05, 03 and
        // 2024.
        const std::string emissao = rtl::DateToStr(q.FieldByName("DATA_EMISSAO").AsDateTime());
        rd.ImpF(7, 74, rtl::Copy(emissao, 1, 2), kNormal);
        rd.ImpF(7, 78, rtl::Copy(emissao, 4, 2), kNormal);
        rd.ImpF(7, 81, rtl::Copy(emissao, 7, 4), kNormal);

        rd.ImpF(9, 13, Texto(q, "NOME_REMETENTE"), kNormal);
        // The braces fill TParte by position: address, city, state, taxpayer number, registration.
        TParte r{Texto(q, "END_REMETENTE"), Texto(q, "CID_REMETENTE"), Texto(q, "UF_REMETENTE"),
                 Texto(q, "CPF_CNPJ_REMETENTE"), Texto(q, "RG_INSC_REMETENTE")};
        // For a rural property the whole sender block is replaced, while the name printed above
        // stays the entity's.
        if (Numero(q, "PROPRIEDADE_RURAL_REMETENTE") == 1)
            r = Propriedade(*Q_PropriedadeRural, Numero(q, "ID_PROPRIEDADE_REMETENTE"));
        rd.ImpF(10, 13, r.Endereco, kNormal);
        rd.ImpF(11, 13, r.Cidade, kNormal);
        rd.ImpF(11, 65, r.UF, kNormal);
        rd.ImpF(12, 13, r.CPF, kNormal);
        rd.ImpF(12, 61, r.Inscricao, kNormal);

        rd.ImpF(14, 13, Texto(q, "NOME_DESTINATARIO"), kNormal);
        // The delivery address typed on the bill wins over the entity's.
        auto ou = [&](const char* proprio, const char* daEntidade) {
            // Only null falls back to the entity.
            return q.FieldByName(proprio).IsNull() ? Texto(q, daEntidade) : Texto(q, proprio);
        };
        TParte d{ou("ENDERECO_DESTINATARIO", "END_DESTIN"), ou("CIDADE_DESTINATARIO", "CID_DESTIN"),
                 ou("UF_DESTINATARIO", "UF_DESTIN"), Texto(q, "CPF_CNPJ_DESTINATARIO"), Texto(q, "RG_INSC_DESTINATARIO")};
        // Unlike the sender, the recipient's property doesn't replace everything. Each address
        // part typed on the bill stays, so a typed city can stand beside the property's street,
        // but the taxpayer number and registration are always the property's.
        if (Numero(q, "PROPRIEDADE_RURAL_DESTINATARIO") == 1) {
            const TParte p = Propriedade(*Q_PropriedadeRural, Numero(q, "ID_PROPRIEDADE_DESTINATARIO"));
            if (q.FieldByName("ENDERECO_DESTINATARIO").IsNull()) d.Endereco = p.Endereco;
            if (q.FieldByName("CIDADE_DESTINATARIO").IsNull()) d.Cidade = p.Cidade;
            if (q.FieldByName("UF_DESTINATARIO").IsNull()) d.UF = p.UF;
            d.CPF = p.CPF;
            d.Inscricao = p.Inscricao;
        }
        rd.ImpF(15, 13, d.Endereco, kNormal);
        rd.ImpF(16, 13, d.Cidade, kNormal);
        rd.ImpF(16, 65, d.UF, kNormal);
        rd.ImpF(17, 13, d.CPF, kNormal);
        rd.ImpF(17, 61, d.Inscricao, kNormal);

        // Consignee lines are cut at 48 characters; the city and state are cut after they are
        // joined.
        rd.ImpF(19, 8, rtl::Copy(Texto(q, "NOME_CONSIGNATARIO"), 1, 48), k17);
        rd.ImpF(20, 8, rtl::Copy(Texto(q, "ENDERECO_CONSIGNATARIO"), 1, 48), k17);
        rd.ImpF(21, 8, rtl::Copy(Texto(q, "CIDADE_CONSIGNATARIO") + " - " + Texto(q, "UF_CONSIGNATARIO"), 1, 48), k17);
        // A QUEMPAGA of 0 puts the X in the left box, and any other value in the right one.
        if (Numero(q, "QUEMPAGA") == 0)
            rd.ImpF(22, 15, "X", kNormal);
        else
            rd.ImpF(22, 26, "X", kNormal);
        std::string consignatario;
        // The registration is printed only along with a taxpayer number; without one the line
        // stays empty.
        if (!Texto(q, "CPF_CNPJ_CONSIGNATARIO").empty()) {
            consignatario = "CNPJ:" + Texto(q, "CPF_CNPJ_CONSIGNATARIO");
            if (!Texto(q, "RG_INSC_CONSIGNATARIO").empty()) consignatario += " I.E.:" + Texto(q, "RG_INSC_CONSIGNATARIO");
        }
        rd.ImpF(23, 18, consignatario, k17);
        rd.ImpF(23, 77, rtl::FormatFloat("000000", Numero(q, "NUMERO_CTRC")), kNormal);

        rd.ImpF(27, 5, Texto(q, "DESCRICAO_NATUREZA"), kNormal);
        rd.ImpF(27, 20, Valor(q, "QTDE_VOLUMES", "0"), kNormal);
        rd.ImpF(27, 29, Texto(q, "ESPECIE"), kNormal);
        rd.ImpF(27, 47, Valor(q, "PESO_FATURA"), kNormal);
        rd.ImpF(27, 57, Texto(q, "M3_LITROS"), kNormal);
        rd.ImpF(27, 62, rtl::FormatFloat("000000", Numero(q, "NOTA_SAIDA_TRANSPORTADA")), kNormal);
        rd.ImpD(27, 83, Valor(q, "TOTAL_FATURA"), kNormal);
        rd.ImpF(31, 5, Texto(q, "MARCA_VEICULO"), kNormal);
        rd.ImpF(31, 25, Texto(q, "PLACA"), kNormal);
        rd.ImpD(31, 55, Texto(q, "CIDADE_PLACA"), kNormal);
        rd.ImpD(31, 79, Texto(q, "UF_PLACA"), kNormal);

        rd.ImpF(35, 5, Valor(q, "PESO_FRETE"), k17);
        rd.ImpF(35, 16, Valor(q, "VALOR_SUBTOTAL"), kNormal);
        rd.ImpF(35, 26, Valor(q, "VALOR_SEC_CAT"), k17);
        rd.ImpF(35, 29, Valor(q, "VALOR_DESPESAS"), k17);
        rd.ImpF(35, 32, Valor(q, "VALOR_PEDAGIO"), k17);
        rd.ImpF(35, 35, Valor(q, "VALOR_OUTROS"), k17);
        rd.ImpF(35, 44, Valor(q, "VALOR_TOTAL"), kNormal);
        // Without a rate the base, rate and tax boxes stay blank instead of showing zeros.
        if (Numero(q, "ALIQUOTA") > 0) {
            rd.ImpF(35, 59, Valor(q, "BASE_CALCULO"), kNormal);
            rd.ImpF(35, 68, Valor(q, "ALIQUOTA", "0.0"), kNormal);
            rd.ImpF(35, 79, Valor(q, "VALOR_ICMS"), kNormal);
        }
        rd.ImpF(38, 6, Texto(q, "CIDADE_COLETA"), kNormal);
        rd.ImpF(38, 46, Texto(q, "CIDADE_ENTREGA"), kNormal);

        std::string obs = RemoveChar(Texto(q, "OBSERVACAO"));
        // Adds a label and its value only when the value isn't blank, so no label prints alone.
        // The label's leading space separates it from the text before it.
        auto soma = [&](const char* rotulo, const std::string& valor) {
            if (!rtl::Trim(valor).empty()) obs += RemoveChar(std::string(rotulo) + valor);
        };
        soma(" RNTRC ", Texto(q, "NUMERO_RNTRC"));
        soma(" SEGURADORA ", Texto(q, "SEGURADORA"));
        soma(" APOLICE ", Texto(q, "NUMERO_APOLICE"));
        soma(" AVERBACAO ", Texto(q, "AVERBACAO"));
        // Code 0 is a real answer (REMETENTE), so the presence of an insurer decides whether this
        // is printed, not the code.
        if (!Texto(q, "SEGURADORA").empty())
            obs += std::string(" RESPONSAVEL SEGURO ") + ResponsavelSeguro(int(Numero(q, "RESPONSAVEL_SEGURO")));
        // Joining and trimming come before the cutting below, since the slices count characters of
        // the final text.
        obs = rtl::Trim(U_KORVA::JuntaLinhas(obs));
        // The observation block uses a closer line spacing, which is put back afterwards so that
        // the next bill starts with the form's normal one.
        rd.TamanhoQteLPP = rdprint::Oito;
        // The first line holds 54 characters and the six after it 56 each, starting at characters
        // 55, 111 and so on up to 335. That makes 390 characters; anything longer is not printed.
        rd.ImpF(40, 59, rtl::Copy(obs, 1, 54), k20);
        for (int i = 0; i < 6; ++i) rd.ImpF(41 + i, 57, rtl::Copy(obs, 55 + 56 * i, 56), k20);
        rd.TamanhoQteLPP = rdprint::Seis;
        return true;
    });
}

// A selection is required, but the list is made for the row the cursor is on, not for each
// selected one.
void TF_Fretes_CTRC::SpeedButton2Click(rtl::TObject*) {
    if (DBGrid1->SelectedRows.Count() == 0) {
        vcl::MessageDlg("É necessário selecionar o frete !", vcl::mtInformation, {vcl::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    // Kept before printing starts, so the list and the marking below use the same bill even if the
    // cursor moves.
    const double id = Numero(*Q_Fretes, "ID_FRETE_CTRC");
    RDprint->Abrir();
    // Becomes true only when the close reports success; a close that returns false leaves the
    // manifests unmarked, as an exception does.
    bool fechou = false;
    rtl::RunAll({[&] {
                     // Closed first so that the new bill number takes effect and the manifests are
                     // read afresh.
                     Q_Relatorio->Close();
                     Q_Relatorio->ParamByName("ID_FRETE_CTRC").SetAsFloat(id);
                     Q_Relatorio->Open();
                     freight_detail::ImprimeListaManifesto(
                         *RDprint, *Q_Relatorio,
                         CidadeEmpresa());
                 },
                 [&] { fechou = RDprint->Fechar(); }});
    // A list that failed (its reading, its printing or its close) leaves its
    // manifests as they were: marking them would report the failure as done.
    if (fechou) {
        Q_Imprime->ParamByName("ID_FRETE_CTRC").SetAsFloat(id);
        Q_Imprime->ExecSQL();
    }
}
