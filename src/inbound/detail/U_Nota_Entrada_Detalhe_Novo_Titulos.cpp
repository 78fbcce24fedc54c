// The payable titles of an inbound note.
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "foundation/detail/Consulta.h"
#include "inbound/PlanoFreteTransportadora.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Classes.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using foundation_detail::Consulta;

// A note left without items has no DIFAL to pay: the titles of its DIFAL
// tax lines go, when the company makes such titles.
void TF_Nota_Entrada_Detalhe_Novo::excluiTitulosDifal(double codigo_empresa, double sequencial_nota_entrada) {
    Consulta p;
    p.Linha("select nvl(pm.gerar_titulo_pagar_difal,0)gerar_titulo_pagar_difal")
        .Linha("  from korva_mat.parametro_materiais pm")
        .Linha(" where pm.codigo_empresa = :codigo_empresa");
    p.ParamByName("codigo_empresa").SetAsFloat(codigo_empresa);
    p.Open();
    if (p.IsEmpty() || p.Fields(0).AsInteger() != 1) return;
    Consulta d;
    d.Linha("DELETE /*PRG #1754*/ FROM KORVA_FIN.TITULO_PAGAR T")
        .Linha(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IN (SELECT TE.SEQUENCIAL_TRIBUTACAO_ENTRADA")
        .Linha("                                             FROM KORVA_MAT.TRIBUTACAO_ENTRADA TE")
        .Linha("                                            WHERE TE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("                                              AND TE.CODIGO_TIPO_TRIBUTACAO = 4")
        .Linha("                                              AND TE.DIFERENCIAL_ALIQUOTA IS NOT NULL")
        .Linha("                                              AND TE.CODIGO_TIPO_IMPOSTO = 1)");
    d.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial_nota_entrada);
    d.ExecSQL();
}

namespace {

// The note's own titles at their amount, and the titles of other origins
// at what they compensate of the note.
const char* const kTitulos[] = {
    "SELECT /*PRG #1754*/ X.* FROM (",
    "SELECT V.*, V.VALOR VALOR_TITULO, SUM(V.VALOR) OVER () VALOR_TOTAL",
    "  FROM KORVA_FIN.V_TITULO_PAGAR V",
    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN",
    "                    WHERE VN.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR)",
    " UNION ALL",
    "SELECT V.*, VN.VALOR_PAGO VALOR_TITULO, SUM(VN.VALOR_PAGO) OVER () VALOR_TOTAL",
    "  FROM KORVA_FIN.V_TITULO_PAGAR V, KORVA_MAT.VENCIMENTOS_NOTA VN",
    " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "   AND V.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR) X",
    " ORDER BY X.DATA_VENCIMENTO, X.SEQUENCIAL_TITULO_PAGAR"};

// A freight plan goes whole: advances and contracts leave the note, the
// note's own titles are deleted.
const char* const kExcluirTitulos[] = {
    "BEGIN",
    "  FOR R IN (SELECT T.SEQUENCIAL_TITULO_PAGAR, T.ORIGEM FROM KORVA_FIN.TITULO_PAGAR T",
    "             WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "               AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN",
    "                                WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)",
    "            UNION ALL",
    "            SELECT T.SEQUENCIAL_TITULO_PAGAR, T.ORIGEM FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.VENCIMENTOS_NOTA VN",
    "             WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "               AND T.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR) LOOP",
    "    IF R.ORIGEM IN ('A', 'T') THEN",
    "      UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL",
    "       WHERE SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR;",
    "      DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA",
    "       WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "         AND SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR;",
    "    ELSE",
    "      DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR;",
    "    END IF;",
    "  END LOOP;",
    "END;"};

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraTitulos() {
    Q_Titulo_Pagar->SQL().Clear();
    for (const char* l : kTitulos) Q_Titulo_Pagar->SQL().Add(l);
    Upd_Titulo_Pagar = vcl::Make<db::TUpdateSQL>(this, "Upd_Titulo_Pagar");
    Upd_Titulo_Pagar->DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
    Q_Titulo_Pagar->SetCachedUpdates(true);
    Q_Titulo_Pagar->SetUpdateObject(Upd_Titulo_Pagar);
    Q_Titulo_Pagar->AfterOpen = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterOpen);
    Q_Titulo_Pagar->AfterScroll = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterScroll);
    DS_Titulo_Pagar = vcl::Make<db::TDataSource>(this, "DS_Titulo_Pagar");
    DS_Titulo_Pagar->SetDataSet(Q_Titulo_Pagar);
    Q_VerificaTransportadora->SQL().SetText(inbound_frete::kVerificaTransportadora);
    Q_ExcluirTitulos->SQL().Clear();
    for (const char* l : kExcluirTitulos) Q_ExcluirTitulos->SQL().Add(l);

    grd_Titulo_Pagar->SetDataSource(DS_Titulo_Pagar);
    grd_Titulo_Pagar->ReadOnly = true;
    inbound_detalhe::Colunas(grd_Titulo_Pagar, {{"Vencimento", "DATA_VENCIMENTO", 80}, {"Título", "NUMERO_TITULO", 120},
                                                {"Moeda", "CIFRA", 50}, {"Mora Diária", "MORA_DIARIA", 80},
                                                {"Multa", "MULTA", 80}, {"Valor", "VALOR_TITULO", 100}});
    b_add_vencimento->Hint = "Adiciona um novo registro";
    b_modifica_vencimento->Hint = "Edita o registro corrente";
    b_exclui_vencimento->Hint = "Exclui o registro corrente";
    b_exclui_vencimento->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick);
    // The menu and the double click press the buttons only while they are
    // enabled.
    grd_Titulo_Pagar->PopupMenu = PopupMenu2;
    Adiciona2->ShortCut = vcl::ShortCut(vcl::VK_INSERT, {});
    Modifica2->ShortCut = vcl::ShortCut(vcl::VK_RETURN, {});
    Exclui2->ShortCut = vcl::ShortCut(vcl::VK_DELETE, {vcl::ssCtrl});
    auto aperta = [](vcl::TSpeedButton* b) {
        return [b](rtl::TObject*) {
            if (b->Enabled()) b->Click();
        };
    };
    Adiciona2->OnClick = aperta(b_add_vencimento);
    Modifica2->OnClick = aperta(b_modifica_vencimento);
    Exclui2->OnClick = aperta(b_exclui_vencimento);
    grd_Titulo_Pagar->OnDblClick = aperta(b_modifica_vencimento);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterOpen(db::TDataSet&) {
    for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_TOTAL", "DESPESAS", "ABATIMENTO", "DESCONTO",
                          "MULTA", "MORA_DIARIA"})
        inbound_detalhe::FormataCampo(Q_Titulo_Pagar, c, ",0.00");
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterScroll(db::TDataSet& d) {
    if (Situacao() == "F") return;
    const bool icmsAtivo = v_credito_icms_ativo_permanente == 0;
    const bool linha = d.Active() && !d.IsEmpty();
    // A tax line's title goes with its tax, never from this list.
    const bool exclui = linha && icmsAtivo && d.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").IsNull();
    const bool modifica = linha && icmsAtivo;
    b_exclui_vencimento->SetEnabled(exclui);
    Exclui2->SetEnabled(exclui);
    b_modifica_vencimento->SetEnabled(modifica);
    Modifica2->SetEnabled(modifica);
}

void TF_Nota_Entrada_Detalhe_Novo::controlaBotoesTitulosPagar() {
    auto habilita = [this](bool add, bool modifica, bool exclui) {
        b_add_vencimento->SetEnabled(add);
        Adiciona2->SetEnabled(add);
        b_modifica_vencimento->SetEnabled(modifica);
        Modifica2->SetEnabled(modifica);
        b_exclui_vencimento->SetEnabled(exclui);
        Exclui2->SetEnabled(exclui);
    };
    if (vObrigatorioTituloPagar == 2) {
        habilita(false, false, false);
    } else if (contrato_despesa == 1) {
        // The contract made the instalment: it can only be looked at.
        habilita(false, inbound_detalhe::Tem(Q_Titulo_Pagar) && v_credito_icms_ativo_permanente == 0, false);
    }
}

bool TF_Nota_Entrada_Detalhe_Novo::GeraTituloFreteAuto() {
    db::TQuery& n = Nota();
    inbound_detalhe::Reabre(Q_VerificaTransportadora,
                            {{"codigo_fornecedor", n.FieldByName("CODIGO_FORNECEDOR").Value()},
                             {"sequencial_categoria_entrada", n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
    return !Q_VerificaTransportadora->IsEmpty() &&
           Q_VerificaTransportadora->FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() != 0;
}

void TF_Nota_Entrada_Detalhe_Novo::DesvinculaTitulo(const rtl::Variant& titulo, const rtl::Variant& fornecedor) {
    Consulta u;
    u.Linha("UPDATE /*PRG #1754*/ KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL")
        .Linha(" WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
    u.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo);
    u.ExecSQL();
    Consulta d;
    d.Linha("DELETE /*PRG #1754*/ FROM KORVA_MAT.VENCIMENTOS_NOTA")
        .Linha(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")
        .Linha("   AND SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
    d.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    d.ParamByName("CODIGO_FORNECEDOR").SetValue(fornecedor);
    d.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo);
    d.ExecSQL();
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick(rtl::TObject*) {
    if (!b_exclui_vencimento->Enabled() || !inbound_detalhe::Tem(Q_Titulo_Pagar)) return;
    b_exclui_vencimento->SetEnabled(false);
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // Whatever way the action ends, the button follows the list again.
    struct Reativa {
        TF_Nota_Entrada_Detalhe_Novo* f;
        ~Reativa() {
            const bool pode = inbound_detalhe::Tem(f->Q_Titulo_Pagar) && f->v_credito_icms_ativo_permanente == 0;
            f->b_exclui_vencimento->SetEnabled(pode);
        }
    } reativa{this};
    if (GeraTituloFreteAuto()) {
        Q_ExcluirTitulos->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
        Q_ExcluirTitulos->ExecSQL();
        inbound_detalhe::Reabre(Q_Titulo_Pagar, chave);
        return;
    }
    const std::string origem = Q_Titulo_Pagar->FieldByName("ORIGEM").AsString();
    if (origem == "A" || origem == "T") {
        if (origem == "A" && vcl::MessageDlg("Deseja DESVINCULAR o título de adiantamento da Nota?",
                                             vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes)
            return;
        DesvinculaTitulo(Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TITULO_PAGAR").Value(),
                         Q_Titulo_Pagar->FieldByName("CODIGO_FORNECEDOR").Value());
        inbound_detalhe::Reabre(Q_Titulo_Pagar, chave);
        return;
    }
    // The note's own titles go through the payables browse, which shows
    // only the titles the user may touch.
    const double titulo = Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    auto* browse = vcl::CreateForm<TF_Titulo_Pagar>(vcl::Application, F_Titulo_Pagar);
    try {
        browse->AbreTitulo(titulo);
        if (!browse->Q_TituloPagar->IsEmpty()) {
            browse->v_origem = "O";
            F_Titulo_Pagar_Detalhe->ExcluiRegistro(Q_Titulo_Pagar);
        } else {
            vcl::MessageDlg("Usuário não possui direitos para excluir este vencimento !", vcl::mtInformation,
                            vcl::mbOK);
        }
    } catch (...) {
        rtl::TComponent::FreeAndNil(F_Titulo_Pagar);
        MainTable = &Nota();
        throw;
    }
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar);
    MainTable = &Nota();
    inbound_detalhe::Reabre(Q_Titulo_Pagar, chave);
    habilitaDesabilitaCampos();
}
