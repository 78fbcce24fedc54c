/*
 * Offers the printable documents of the CT-e listed under key 16 and views or prints the kinds the
 * user leaves ticked. One union query drives it all: showing the dialog opens it and ticks a box
 * for each kind found, and the button handler walks the same rows again. Contract and declaration
 * rows are filled one by one from their models, while freight letter and fuelling go to the two
 * callbacks. Key 16 and the callbacks must therefore be set before the dialog shows, because the
 * rows and boxes are settled at that moment.
 */
#include "fiscal/U_eDocImpressaoDocumentos.h"

#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "misc/Spool.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

namespace {

// The CT-e of key 16 that take part (normal and substitute CT-e); one
// without a type is neither.
constexpr const char* kCTeSelecionado =
    "C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16) AND C.TIPO_CTE IN (0, 3)";
// A subcontracted carrier that is none of the companies.
constexpr const char* kTransportadoraTerceira =
    "EXISTS (SELECT 1 FROM KORVA_VEN.TRANSPORTADORA T WHERE T.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE"
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.EMPRESA E WHERE KORVA.SO_NUMERO(E.CGC) = KORVA.SO_NUMERO(T.CGC)))";
// A model of a folder of a document group of the session's user.
constexpr const char* kModeloDoUsuario =
    "EXISTS (SELECT 1 FROM KORVA.GRUPO_DOCUMENTO_PASTA GP"
    "  JOIN KORVA.GRUPO_DOCUMENTO G ON G.ID_GRUPO_DOCUMENTO = GP.ID_GRUPO_DOCUMENTO"
    "  JOIN KORVA.GRUPO_DOCUMENTO_USUARIO GU ON GU.ID_GRUPO_DOCUMENTO = G.ID_GRUPO_DOCUMENTO"
    " WHERE GP.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA AND GU.USUARIO = TRIM(USER))";

// Four selects joined by position, so each must yield the same ten columns in the same order; the
// freight-letter and fuelling branches pad the model columns with 0 and NULL. The first branch
// gives the column names that FieldByName uses later. Rows sort by CT-e and then by kind, so one
// CT-e gives AB, CA, CO, DE in that order.
std::string SqlDocumentos() {
    const std::string cte = kCTeSelecionado, terceira = kTransportadoraTerceira, usuario = kModeloDoUsuario;
    const std::string colunasCTe = "C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO";
    const std::string colunasModelo = "M.ID_MODELO_DOCUMENTO, '%s' TIPO, M.NOME_ARQUIVO || '-' || C.ID_CTE NOME_ARQUIVO, "
                                      "M.MODELO, M.TIPO TIPO_DOCUMENTO, ";
    // Works on a copy of the column list, so each call still finds the placeholder: modelo("DE")
    // yields "'DE' TIPO" and leaves the template ready for the next branch.
    auto modelo = [&](const char* tipo) {
        std::string c = colunasModelo;
        c.replace(c.find("%s"), 2, tipo);
        return c;
    };
    // A contract needs a subcontracted trip, a third-party carrier and a model open to the user. A
    // declaration takes its models from the paying entity: TOMADOR_PAPEL 0 to 3 pick sender,
    // dispatcher, receiver or recipient, and another value or NULL falls to TOMADOR_ID_ENTIDADE. A
    // payer with two such models gives two rows, and a CT-e already replaced by another gives
    // none. Freight letter and fuelling depend only on the CT-e and its trip, so the user's
    // document groups do not limit them.
    return "SELECT * FROM (\n"
           "SELECT " + modelo("CO") + colunasCTe + ", M.DESCRICAO\n"
           "  FROM KORVA_FIS.CTE C\n"
           "  JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
           "  JOIN KORVA.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = P.ID_MODELO_DOCUMENTO_CONTRATO\n"
           " WHERE " + cte + "\n"
           "   AND EXISTS (SELECT 1 FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP\n"
           "                JOIN KORVA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM\n"
           "               WHERE VP.ID_CTE = C.ID_CTE AND V.SUBCONTRATACAO = 1)\n"
           "   AND " + terceira + "\n"
           "   AND " + usuario + "\n"
           "UNION ALL\n"
           "SELECT " + modelo("DE") + colunasCTe + ", M.DESCRICAO\n"
           "  FROM KORVA_FIS.CTE C\n"
           "  JOIN KORVA_VEN.DOCUMENTOS_TRANSPORTADORA D ON D.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
           "   AND D.ID_ENTIDADE = DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE,\n"
           "                              2, C.RECEBEDOR_ID_ENTIDADE, 3, C.DESTINATARIO_ID_ENTIDADE, C.TOMADOR_ID_ENTIDADE)\n"
           "  JOIN KORVA.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = D.ID_MODELO_DOCUMENTO\n"
           " WHERE " + cte + "\n"
           "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CTE X WHERE X.ID_CTE_SUBSTITUIDO = C.ID_CTE)\n"
           "   AND " + usuario + "\n"
           "UNION ALL\n"
           "SELECT 0, 'CA', NULL, NULL, NULL, " + colunasCTe + ", NULL\n"
           "  FROM KORVA_FIS.CTE C\n"
           " WHERE " + cte + "\n"
           "   AND EXISTS (SELECT 1 FROM KORVA_FIS.CTE_CARTA_FRETE CF WHERE CF.ID_CTE = C.ID_CTE)\n"
           "   AND " + terceira + "\n"
           "UNION ALL\n"
           "SELECT 0, 'AB', NULL, NULL, NULL, " + colunasCTe + ", NULL\n"
           "  FROM KORVA_FIS.CTE C\n"
           " WHERE " + cte + "\n"
           "   AND EXISTS (SELECT 1 FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP\n"
           "                JOIN KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A ON A.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM\n"
           "               WHERE VP.ID_CTE = C.ID_CTE)\n"
           ") ORDER BY ID_CTE, TIPO";
}

constexpr const char* kSemVisualizador =
    "Não existe nenhum Software necessário para visualizar o documento!\nVerifique a instalação do Microsoft Office ou "
    "OpenOffice";

}  // namespace

// Builds the four boxes and the row query, whose text is fixed here but which stays closed until
// the dialog shows. Both buttons share one handler, which tells them apart by its Sender.
TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(rtl::TComponent* AOwner) : TF_ModeloDocumento(AOwner) {
    using namespace vcl;
    SetName("F_eDocImpressaoDocumentos");
    Variante = {"RBspd_", false, true};
    ClientWidth = 300;
    ClientHeight = 150;
    chkContrato = Make<TCheckBox>(this, this, "chkContrato").Caption("Contrato Prestação Serviço").Bounds(16, 44, 260, 17);
    chkDeclaracao = Make<TCheckBox>(this, this, "chkDeclaracao").Caption("Declaração").Bounds(16, 68, 260, 17);
    chkCartaFrete = Make<TCheckBox>(this, this, "chkCartaFrete").Caption("Carta Frete").Bounds(16, 92, 260, 17);
    chkAbastecimento =
        Make<TCheckBox>(this, this, "chkAbastecimento").Caption("Abastecimento Viagem").Bounds(16, 116, 260, 17);
    ppQ_Reports = Make<db::TQuery>(this, "ppQ_Reports").Get();
    ppQ_Reports->SetDatabaseName("Data_Base");
    ppQ_Reports->SQL().SetText(SqlDocumentos());
    OnShow = rtl::Bind(this, &TF_eDocImpressaoDocumentos::FormShow);
    B_Visualiza->OnClick = rtl::Bind(this, &TF_eDocImpressaoDocumentos::B_VisualizaClick);
    B_Imprime->OnClick = rtl::Bind(this, &TF_eDocImpressaoDocumentos::B_VisualizaClick);
}

void TF_eDocImpressaoDocumentos::FormShow(rtl::TObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // Closing first makes a second showing read key 16 afresh instead of keeping the rows of the
    // earlier selection.
    ppQ_Reports->Close();
    ppQ_Reports->Open();
    // All boxes start disabled and clear, so a kind without rows in this selection cannot keep its
    // tick from an earlier showing.
    for (vcl::TCheckBox* c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento}) {
        c->SetEnabled(false);
        c->SetChecked(false);
    }
    for (ppQ_Reports->First(); !ppQ_Reports->Eof(); ppQ_Reports->Next()) {
        const std::string tipo = ppQ_Reports->FieldByName("TIPO").AsString();
        // A freight-letter or fuelling row counts only if its callback was given; otherwise the
        // null pointer skips the row and the box stays disabled. Several rows of one kind just
        // tick the same box again.
        vcl::TCheckBox* c = tipo == "CO" ? chkContrato
                            : tipo == "DE" ? chkDeclaracao
                            : tipo == "CA" ? (imprimeCartaFrete ? chkCartaFrete : nullptr)
                            : tipo == "AB" ? (previewAbastecimentoViagem ? chkAbastecimento : nullptr)
                                           : nullptr;
        if (!c) continue;
        c->SetEnabled(true);
        c->SetChecked(true);
    }
    Software = SoftwareDisponivel();
}

// Handles the current row of ppQ_Reports, so the caller must have positioned it. The model's kind
// picks the path: "R" runs as a report, anything else is filled as a word-processor document,
// which needs the software found at show time.
void TF_eDocImpressaoDocumentos::ProcessaModelo(bool imprimir) {
    const double id = ppQ_Reports->FieldByName("ID_MODELO_DOCUMENTO").AsFloat();
    try {
        // Key 17 is emptied before the insert so that it holds just this row's CT-e, not those of
        // earlier rows as well. Key 16 keeps the whole selection.
        U_KORVA::LimpaClausulaIn(17);
        U_KORVA::InsereClausulaIn(17, ppQ_Reports->FieldByName("ID_CTE").AsFloat());
        ++cont;
        TipoDocumento = ppQ_Reports->FieldByName("TIPO_DOCUMENTO").AsString();
    } catch (const std::exception&) {
        vcl::MessageDlg("Problemas ao buscar o modelo. Verifique o cadastro de modelos!", vcl::mtError, {vcl::mbOK});
    }
    Q_Reports->Close();
    // The model is selected by the id taken from the row, and the query has to be closed before
    // the parameter changes so that opening it reads the new model.
    Q_Reports->ParamByName("ID_MODELO_DOCUMENTO").SetAsFloat(id);
    Q_Reports->Open();
    if (TipoDocumento == "R") {
        CarregaRelatorio(id, ppQ_Reports->FieldByName("DESCRICAO").AsString());
        // The argument is the reverse of the print flag: viewing passes true, printing passes
        // false.
        ExecutaRelatorio(!imprimir);
    } else if (Software == "NENHUM") {
        vcl::MessageDlg(kSemVisualizador, vcl::mtError, {vcl::mbOK});
    } else {
        std::vector<std::string> arquivos;
        try {
            // Whatever an earlier model left is released before this one's data sets are prepared;
            // the same call at the end of the method clears up after every path, reports included.
            LiberaComponentesModelo(id);
            PreparaConjuntos(id, 'D');
            // cont was already raised for this row, so the document's number counts from zero: the
            // first row of a run has cont 1 and numero 0.
            int numero = cont - 1;
            PreencheDocumentos(id, GravaArquivoModelo(ppQ_Reports->FieldByName("NOME_ARQUIVO").AsString()), numero,
                               arquivos);
        } catch (const std::exception&) {
            // The failure is told here and not passed on, so the caller's loop goes on to the next
            // row.
            vcl::Application->MessageBox(
                "Não foi possível acessar o modelo do OpenOffice.\nVerifique se existe layout do modelo cadastrado ou se o "
                "mesmo não está sendo visualizado!",
                ".:: Advertência ::.", vcl::MB_ICONWARNING);
        }
        // The current printer, one copy, without a print dialog; after a
        // failure, the documents filled before it.
        if (imprimir) ImprimeDocumentos(arquivos, "", 1);
    }
    LiberaComponentesModelo(id);
}

void TF_eDocImpressaoDocumentos::B_VisualizaClick(rtl::TObject* Sender) {
    // The one difference between the two buttons; the flag is handed down to the models and to
    // both callbacks.
    const bool imprimir = Sender == B_Imprime;
    if (!chkContrato->Checked() && !chkDeclaracao->Checked() && !chkCartaFrete->Checked() &&
        !chkAbastecimento->Checked()) {
        vcl::MessageDlg("É Necessário Informar um Tipo de Documento!", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    // Only contingency CT-e print before their authorisation.
    for (ppQ_Reports->First(); !ppQ_Reports->Eof(); ppQ_Reports->Next())
        if (ppQ_Reports->FieldByName("SITUACAO").AsString() != "A" &&
            ppQ_Reports->FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
            // The check covers every row, whichever kinds are ticked, and runs before any output.
            // One CT-e with emission form 1 and a status other than "A" thus stops the whole run
            // with nothing printed.
            vcl::MessageDlg("O CT-e " + ppQ_Reports->FieldByName("NUMERO_DOCUMENTO").AsString() +
                                " Não esta com situação Autorizada! Por favor Verifique.",
                            vcl::mtWarning, {vcl::mbOK});
            return;
        }
    if (chkContrato->Checked() || chkDeclaracao->Checked()) {
        // Count, kind and open documents are reset for each run, since the dialog can run more
        // than once and numbering has to begin at zero again.
        cont = 0;
        TipoDocumento.clear();
        FechaDocumentos();
        for (ppQ_Reports->First(); !ppQ_Reports->Eof(); ppQ_Reports->Next()) {
            const std::string tipo = ppQ_Reports->FieldByName("TIPO").AsString();
            // Freight-letter and fuelling rows fall through here; their callbacks below serve
            // them.
            if ((tipo == "CO" && chkContrato->Checked()) || (tipo == "DE" && chkDeclaracao->Checked()))
                ProcessaModelo(imprimir);
        }
        // Viewing leaves the documents open for the user; printing lets them go.
        if (imprimir) FechaDocumentos();
        else
            for (const std::string& a : Documentos) U_KORVA::AbreArquivo(a);
    }
    // Called once per run, not per row, so the callback covers the selection itself. Testing the
    // std::function first matters because calling an empty one throws.
    if (chkCartaFrete->Checked() && imprimeCartaFrete) imprimeCartaFrete(imprimir);
    if (chkAbastecimento->Checked() && previewAbastecimentoViagem) previewAbastecimentoViagem(imprimir);
    vcl::Application->MessageBox("Processo Concluído!", ".:: Aviso ::.", vcl::MB_ICONINFORMATION);
}
