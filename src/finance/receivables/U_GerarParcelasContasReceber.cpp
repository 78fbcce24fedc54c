/*
 * Creates further instalments of the current receivable title by copying its row in the database
 * with a new key, number and due date. The form supplies the number of copies and the due-date
 * rule: the same date for all, or a fixed step in days. B_OKClick does the work in a loop, with
 * Divide splitting the title's number so that counting can go on from its instalment part. Each
 * copy is inserted on its own, so a run that stops midway keeps the earlier ones. v_new_sequencial
 * tells the opener which instalment was made last, with 0 for none.
 */
#include "finance/receivables/U_GerarParcelasContasReceber.h"

#include <cctype>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace rd = receivables_detail;
using vcl::Make;

TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber = nullptr;

namespace {

// The instalment part of a title number: the prefix before the first
// separator and the piece up to the second one (or to the end). The
// company's separator, "/" and "-" all count; without any, the whole
// number is the instalment.
struct NumeroTitulo {
    // Empty when the number has no separator or begins with one.
    std::string prefixo;
    // Trimmed and never empty once Divide returns, but not necessarily numeric.
    std::string parcela;
};

// With "123/2-5" the prefix is "123" and the instalment "2"; what follows the second separator is
// dropped. "1500" gives an empty prefix and "1500", and "123/" gives "123" and the default "1".
// Each character of separador counts as a separator by itself, so a setting of two characters
// splits at either one.
NumeroTitulo Divide(const std::string& numero, const std::string& separador) {
    auto separa = [&](char c) { return c == '/' || c == '-' || (!separador.empty() && separador.find(c) != std::string::npos); };
    size_t primeiro = std::string::npos;
    for (size_t i = 0; i < numero.size(); ++i)
        if (separa(numero[i])) {
            primeiro = i;
            break;
        }
    NumeroTitulo n;
    if (primeiro == std::string::npos) {
        n.parcela = rtl::Trim(numero);
    } else {
        n.prefixo = numero.substr(0, primeiro);
        size_t segundo = std::string::npos;
        for (size_t i = primeiro + 1; i < numero.size(); ++i)
            if (separa(numero[i])) {
                segundo = i;
                break;
            }
        n.parcela = rtl::Trim(numero.substr(primeiro + 1, segundo == std::string::npos ? std::string::npos
                                                                                        : segundo - primeiro - 1));
    }
    // Covers an empty number as well as nothing between or after the separators; the next
    // instalment then becomes 2.
    if (n.parcela.empty()) n.parcela = "1";
    return n;
}

// The copied columns, kept from the title.
const char* const kColunasCopiadas =
    "SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPENHO, CODIGO_CLIENTE, "
    "SEQUENCIAL_ESPECIE_TITULO, CODIGO_TIPO_BAIXA, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_ANTERIOR, "
    "SEQUENCIAL_BORDERO, DATA_EMISSAO, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, DATA_BAIXA, VALOR_RECEBIDO, "
    "ORIGEM, JUSTIFICATIVA, USUARIO_BAIXA, COMISSAO, TERMO_RESPONSABILIDADE, USUARIO_REABERTURA, DATA_REABERTURA, "
    "NUMERO_TITULO_BANCO, DATA_COMISSAO, ABATIMENTO, DESPESAS, NUMERO_COBRANCA, NUMERO_RECNO_DATAFLEX, "
    "CODIGO_REPRESENTANTE_BAIXA, SEQUENCIAL_AD, CODIGO_INDICE, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
    "BANCO_CORRESPONDENTE, OBSERVACAO, DATA_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA, ID_CONTRATO, "
    "ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO";

}  // namespace

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    using Self = TF_GerarParcelasContasReceber;
    SetName("F_GerarParcelasContasReceber");
    SetCaption("Gerar Parcelas Contas Receber");
    ClientWidth = 360;
    ClientHeight = 200;
    Make<TLabel>(this, this, "Label1").Caption("Parcelas").Bounds(8, 44, 80, 16);
    Edit1 = Make<TEdit>(this, this, "Edit1").Bounds(8, 62, 60, 21);
    Label2 = Make<TLabel>(this, this, "Label2").Caption("Prazo").Bounds(80, 44, 80, 16);
    Edit2 = Make<TEdit>(this, this, "Edit2").Bounds(80, 62, 60, 21);
    Edit2->SetText("30");
    DedureRadioGroup1 = Make<TRadioGroup>(this, this, "DedureRadioGroup1").Bounds(160, 40, 190, 46);
    DedureRadioGroup1->Columns = 2;
    DedureRadioGroup1->Items.Add("Fixo");
    DedureRadioGroup1->Items.Add("Projeção Dias");
    // Projection by days is the default. The handlers are bound further down, so this selection
    // runs no click code; FormShow makes the matching controls visible.
    DedureRadioGroup1->SetItemIndex(1);
    Make<TLabel>(this, this, "Label4").Caption("Vencimento").Bounds(8, 96, 80, 16);
    Label3 = Make<TLabel>(this, this, "Label3").Bounds(100, 96, 100, 16);
    Make<TLabel>(this, this, "Label9").Caption("Valor Parcela").Bounds(8, 120, 90, 16);
    Label7 = Make<TLabel>(this, this, "Label7").Bounds(100, 120, 120, 16);
    Label5 = Make<TLabel>(this, this, "Label5").Bounds(8, 144, 120, 16);
    Label6 = Make<TLabel>(this, this, "Label6").Bounds(140, 144, 120, 16);
    Label8 = Make<TLabel>(this, this, "Label8").Bounds(8, 166, 120, 16);
    DBText1 = Make<TDBText>(this, this, "DBText1").Bounds(140, 166, 120, 16);
    B_OK = Make<TSpeedButton>(this, this, "B_OK").Caption("&OK").Bounds(0, 0, 60, 36);
    B_OK->Hint = "Grava e fecha a tela";
    B_OK->ShowHint = true;
    OnShow = rtl::Bind(this, &Self::FormShow);
    DedureRadioGroup1->OnClick = rtl::Bind(this, &Self::DedureRadioGroup1Click);
    Edit1->OnExit = rtl::Bind(this, &Self::Edit1Exit);
    B_OK->OnClick = rtl::Bind(this, &Self::B_OKClick);
    // Freed with the detail that made it: the global must not outlive it.
    ClearOnFree(F_GerarParcelasContasReceber);
}

void TF_GerarParcelasContasReceber::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    // Reset at each showing, so that the key of an earlier run is not taken for a result of this
    // one.
    v_new_sequencial = 0;
    DedureRadioGroup1Click(DedureRadioGroup1);
}

void TF_GerarParcelasContasReceber::DedureRadioGroup1Click(rtl::TObject*) {
    // Index 0 is "Fixo", which needs no interval, so Edit2 and its label are hidden; index 1 shows
    // them and hides the date label.
    const bool fixo = DedureRadioGroup1->ItemIndex() == 0;
    Label3->SetVisible(fixo);
    Edit2->SetVisible(!fixo);
    Label2->SetVisible(!fixo);
}

// Checks only for blank text; whether it is a number shows when B_OKClick converts it.
void TF_GerarParcelasContasReceber::Edit1Exit(rtl::TObject*) {
    if (!rtl::Trim(Edit1->Text()).empty()) return;
    vcl::MessageDlg("Digite a quantidade de parcelas !", vcl::mtError, {vcl::mbOK});
    // The VCL raises an exception when focus is set to a control that cannot take it, hence the
    // test.
    if (Edit1->CanFocus()) Edit1->SetFocus();
}

void TF_GerarParcelasContasReceber::B_OKClick(rtl::TObject*) {
    // Converted before the question and before GravaTitulo, so text that is no number stops the
    // run with nothing done.
    const int n = rtl::StrToInt(rtl::Trim(Edit1->Text()));
    if (vcl::MessageDlg("Confirma a criação das parcelas?", vcl::mtInformation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    TF_Titulo_Receber_Novo_Detalhe& detalhe = *F_Titulo_Receber_Novo_Detalhe;
    // The copies are selected from the table, not from the row being edited, so pending changes
    // have to be written first or the instalments would miss them.
    if (rd::Editando() || rd::Inserindo()) detalhe.GravaTitulo(false);
    const bool devolucao = detalhe.ModoDevolucao();
    const db::TField& original = rd::Campo("DATA_VENCIMENTO_ORIGINAL");
    // Starts from the original due date, not from DATA_VENCIMENTO, so a postponed title does not
    // shift its instalments. The time of day is dropped.
    rtl::TDateTime vencimento = rtl::DateOf(original.AsDateTime());
    const bool projecao = DedureRadioGroup1->ItemIndex() == 1;
    const rtl::Variant titulo = rd::Campo("CHAVE").Value();
    const rtl::Variant empresa = rd::Campo("CODIGO_EMPRESA").Value();
    rd::Linha parametros({"SELECT SEPARADOR_SUFIXO_PARCELA FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :e"},
                         {{"e", empresa}});
    // A company without a parameter row gets an empty separator, and Divide then splits at "/" and
    // "-" alone.
    const std::string separador = parametros.Vazia() ? std::string() : parametros.Texto("SEPARADOR_SUFIXO_PARCELA");
    NumeroTitulo partes;
    double contador = 1;
    for (int i = 1; i <= n; ++i) {
        // The step adds up from pass to pass: with 30 in Edit2, three instalments fall due 30, 60
        // and 90 days after the original date. With "Fixo" all of them keep the original date.
        if (projecao) vencimento = vencimento + rtl::StrToInt(rtl::Trim(Edit2->Text()));
        // Published only once the copy is committed: a run stopped by a
        // taken number leaves the browse on the last instalment really made.
        const double novo = rd::Numero(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_TITULO_RECEBER"));
        if (i == 1) {
            // The number is split on the first pass only, and later passes just count on. From
            // "123/2" the counter runs 3, 4, 5; from "123/A", whose instalment is not numeric, it
            // starts at 1.
            partes = Divide(rd::Campo("NUMERO_TITULO").AsString(), separador);
            double p = 0;
            contador = rtl::TryStrToFloat(partes.parcela, p) ? p + 1 : 1;
        } else {
            contador += 1;
        }
        v_numero_titulo = U_KORVA::FormataNumeroTituloReceber(partes.prefixo, "", "", rd::Numero(empresa), contador);
        // A copy keeps the company, kind, issue date and customer of its title, so the number
        // alone must tell them apart. TRUNC on both sides ignores the time of day in the issue
        // date.
        rd::Linha existe({"SELECT COUNT(1) QTDE FROM KORVA_FIN.TITULO_RECEBER",
                          " WHERE NUMERO_TITULO = :numero AND CODIGO_EMPRESA = :empresa",
                          "   AND SEQUENCIAL_ESPECIE_TITULO = :especie AND TRUNC(DATA_EMISSAO) = TRUNC(:emissao)",
                          // a title of its commitment alone has no customer: none matches none
                          "   AND NVL(CODIGO_CLIENTE, -1) = NVL(:cliente, -1)"},
                         {{"numero", rtl::Variant(v_numero_titulo)},
                          {"empresa", empresa},
                          {"especie", rd::Campo("SEQUENCIAL_ESPECIE_TITULO").Value()},
                          {"emissao", rd::Campo("DATA_EMISSAO").Value()},
                          {"cliente", rd::Campo("CODIGO_CLIENTE").Value()}});
        if (existe.Numero("QTDE") > 0) {
            vcl::MessageDlg("Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data "
                            "emissão, espécie e empresa!",
                            vcl::mtWarning, {vcl::mbOK});
            // Ends the whole run, without trying the next free number; instalments from earlier
            // passes stay.
            return;
        }
        U_KORVA::InsereClausulaIn(33, novo);
        // The same column list serves the INSERT and the SELECT, so targets and sources stay
        // aligned when a column is added. A column that must differ in the copy belongs in the
        // explicit part instead, as the key, the number and both due dates do. VALOR is in the
        // shared list: every instalment carries the title's full amount, not a share of it.
        const std::string copia = std::string("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                                              "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, NUMERO_TITULO, ") +
                                  kColunasCopiadas + ") SELECT :novo, :vencimento, :vencimento, :numero, " +
                                  kColunasCopiadas +
                                  " FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :titulo;";
        try {
            // Inside the return wizard the copy waits for the wizard's
            // commit, behind a savepoint: a failing copy undoes only itself.
            db::RunCommittingUnlessForCaller(
                *db::TDatabase::Find("Data_Base"), devolucao, "GERA_PARCELA", [&](bool commit) {
                    // Insert and commit travel in one PL/SQL block, so outside the wizard no copy
                    // is left waiting for a separate commit. If the insert fails, the block ends
                    // before COMMIT.
                    rd::Executa("BEGIN " + copia + (commit ? " COMMIT;" : "") + " END;",
                                {{"novo", rtl::Variant(novo)},
                                 {"vencimento", rtl::Variant(vencimento)},
                                 {"numero", rtl::Variant(v_numero_titulo)},
                                 {"titulo", titulo}});
                });
            // Reached only when the copy raised nothing; after a full run it holds the key of the
            // last instalment.
            v_new_sequencial = novo;
        } catch (...) {
            // A failure clears the key even if earlier passes had set it, and the exception goes
            // on, so neither the remaining passes nor the success message run.
            v_new_sequencial = 0;
            throw;
        }
    }
    vcl::MessageDlg("Parcelas geradas com sucesso !", vcl::mtWarning, {vcl::mbOK});
    if (Edit1->CanFocus()) Edit1->SetFocus();
}
