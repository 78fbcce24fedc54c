// The "Documentos" button of both managers: the accompanying documents of
// the selected invoices (duplicatas, bank slips, the return voucher, the
// loading-list report and the pallet voucher), the CT-e documents dialog on
// the CT-e and MDF-e tabs, and "Certificados". Each screen states only its
// CT-e tabs, its pending-slips question and its global form.
#include "boundary/U_Impressao.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "fiscal/U_eDocImpressaoDocumentos.h"
#include "fiscal/U_eDoc_Base.h"
#include "fiscal/U_eDoc_Comum.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printlayouts/duplicatas/ImpressaoDuplicata.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/cxControls.h"

using U_eDoc_Comum::kCorFalha;

namespace {

using U_eDoc_Comum::Recusa;

bool Devolucao(db::TDataSet& q) {
    const db::TField* f = q.FindField("ORIGEM");
    return f && f->AsString() == "DE";
}

}  // namespace

void TF_eDoc_Base::CriaBotaoDocumentos() {
    btnDocumentos->OnClick = rtl::Bind(this, &TF_eDoc_Base::btnDocumentosClick);
    btnDocumentosPy->OnClick = rtl::Bind(this, &TF_eDoc_Base::btnDocumentosClick);
    BtnCertificados->OnClick = rtl::Bind(this, &TF_eDoc_Base::BtnCertificadosClick);
}

void TF_eDoc_Base::VerificaSituacoes(db::TQuery& q, const std::function<bool(db::TQuery&)>& ofende,
                                     const std::string& antes, const std::string& depois, const std::string& vazio) {
    int contador = 0;
    std::string lista;
    for (q.First(); !q.Eof(); q.Next()) {
        ++contador;
        if (ofende(q)) lista += (lista.empty() ? "" : ",") + q.FieldByName("NUMERO_DOCUMENTO").AsString();
    }
    q.First();
    if (!lista.empty()) Recusa(antes + lista + depois);
    if (contador == 0) Recusa(vazio);
}

void TF_eDoc_Base::verificaSelecaoAutorizada(db::TQuery& Notas) {
    VerificaSituacoes(
        Notas,
        [](db::TQuery& r) {
            const std::string s = r.FieldByName("SITUACAO").AsString();
            return s != "A" && ((s != "D" && s != "P") || r.FieldByName("FORMA_EMISSAO").AsInteger() == 1);
        },
        "Não é permitido a impressão dos Documentos da(s) nota(s) ",
        " pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas em "
        "Contingência! ",
        "Atenção! Selecione uma nota para prosseguir! ");
}

void TF_eDoc_Base::btnDocumentosClick(rtl::TObject*) {
    std::string tipo;
    RetornaTipoRemessaBoleto(tipo);
    if (RemessaPeloServico(tipo)) {
        try {
            incluirBoletosServico();
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorFalha);
        }
        return;
    }
    if (tipo != "SM") return;
    // A plant of country 5860 keeps its other buttons while the documents print.
    const bool soImpressao = U_eDoc_Comum::PaisEmpresa5860();
    auto controles = [this, soImpressao](bool habilitar) {
        if (soImpressao)
            habilitaControlesImpressao(habilitar, false);
        else
            habilitaBotoes(habilitar, false);
    };
    controles(false);
    // On every way out the keys are emptied and then the controls enabled,
    // also when emptying the keys fails; that failure is shown unless the
    // button's own came first.
    rtl::TFinally reabilita([controles] { controles(true); });
    // Key 0 holds the notes the duplicata layouts print.
    rtl::TFinally limpa([] {
        rtl::RunAll({[] { U_KORVA::LimpaClausulaIn(7); }, [] { U_KORVA::LimpaClausulaIn(8); },
                     [] { U_KORVA::LimpaClausulaIn(9); }, [] { U_KORVA::LimpaClausulaIn(0); }});
    });
    if (abaDocumentosCTe()) {
        U_KORVA::LimpaClausulaIn(16);
        try {
            db::TQuery& q = *selecionarCTe();
            for (q.First(); !q.Eof(); q.Next()) U_KORVA::InsereClausulaIn(16, q.FieldByName("ID_CTE").AsFloat());
        } catch (const std::exception&) {
            // The dialog shows what reached the key.
        }
        {
            rtl::TFreeOnExit<TF_eDocImpressaoDocumentos> documentos(
                vcl::CreateForm<TF_eDocImpressaoDocumentos>(this));
            documentos->imprimeCartaFrete = [this](bool p_imprimir) { imprimeCartaFrete(p_imprimir); };
            documentos->previewAbastecimentoViagem = [this](bool p_imprimir) { previewAbastecimentoViagem(p_imprimir); };
            documentos->ShowModal();
        }
        geraNotaEntradaCartaFrete();
        return;
    }
    U_KORVA::LimpaClausulaIn(7);
    db::TQuery* selecao = selecionarNFe();
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        // A return only where its company prints slips for returns.
        if (Devolucao(*selecao) && regraDevolucaoBoletos(selecao->FieldByName("CODIGO_EMPRESA").AsFloat()) == 0)
            continue;
        U_KORVA::InsereClausulaIn(7, selecao->FieldByName("ID_NOTA_FISCAL").AsFloat());
    }
    Q_Documentos_Financeiros->Close();
    Q_Documentos_Financeiros->Open();
    EscolheSqlDuplicata();
    U_KORVA::LimpaClausulaIn(8);
    U_KORVA::LimpaClausulaIn(9);
    bool duplicatas = false, boletos = false;
    for (Q_Documentos_Financeiros->First(); !Q_Documentos_Financeiros->Eof(); Q_Documentos_Financeiros->Next()) {
        const bool duplicata = Q_Documentos_Financeiros->FieldByName("DUPLICATA").AsString() == "S";
        U_KORVA::InsereClausulaIn(duplicata ? 8 : 9, Q_Documentos_Financeiros->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
        (duplicata ? duplicatas : boletos) = true;
    }
    // The walk ends on the last note: its company and origin set up the slip form.
    double empresa = 0;
    bool notaDevolucao = false;
    if (!Q_Documentos_Financeiros->IsEmpty()) {
        Q_Documentos_Financeiros->Last();
        empresa = Q_Documentos_Financeiros->FieldByName("CODIGO_EMPRESA").AsFloat();
        notaDevolucao = Devolucao(*Q_Documentos_Financeiros) && regraDevolucaoBoletos(empresa) == 1;
    }
    ComFormularioBoleto(empresa, 0, [&](TF_eDocImpressaoBoleto& boleto) {
        if (notaDevolucao) boleto.NotaDevolucao = 1;
        if (duplicatas) ImprimeDuplicatas(boleto);
        selecao = selecionarNFe();
        verificaSelecaoAutorizada(*selecao);
        if (boletos) {
            if (titulosReceberBaixados()) {
                vcl::MessageDlg("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito "
                                "direto no programa de Títulos a Receber.",
                                vcl::mtWarning, {vcl::mbOK});
            } else {
                int resposta = 6;
                if (confirmaBoletosDocumentos(resposta) && verificarContasDosBoletos()) {
                    try {
                        boleto.GerenciarGeracaoBoleto(opVisualizar, true, resposta == 7, false);
                    } catch (const rtl::EAbort&) {
                        // The slip form has shown its own message.
                    } catch (const std::exception& e) {
                        exibirLog(std::string("Erro Geração de Boleto: ") + e.what(), kCorFalha);
                    }
                }
            }
        }
        selecao->Last();
        QVoucher->ParamByName("ID_NOTAFISCAL").SetAsFloat(selecao->FieldByName("ID_NOTA_FISCAL").AsFloat());
        PreviewRelatorio(ppVoucher, QVoucher);
    });
    try {
        PreviewRelatorio(ppRelatorio, Q_Relatorio);
    } catch (const std::exception&) {
        // The loading-list report is a courtesy of the button.
    }
    try {
        selecao->Last();
        mostrarValePallet(selecao->FieldByName("ID_NOTA_FISCAL").AsFloat());
    } catch (const std::exception&) {
        // So is the pallet voucher.
    }
}

void TF_eDoc_Base::EscolheSqlDuplicata() {
    if (Q_Documentos_Financeiros->IsEmpty()) return;
    Q_Documentos_Financeiros->First();
    const std::string ramo = U_KORVA::RetornaRamoAtividade(Q_Documentos_Financeiros->FieldByName("CODIGO_EMPRESA").AsFloat());
    if (ramo != "FRIG" && ramo != "SOAP") {
        sql_impressao_duplicata = Q_Impressao_Duplicata->SQL().Text();
    } else if (Q_Documentos_Financeiros->FieldByName("DOVOZEDA").AsInteger() <= 0 &&
               Q_Documentos_Financeiros->FieldByName("DISTRIBUIR").AsString() != "C") {
        Q_VerificaDovozeda->Close();
        Q_VerificaDovozeda->ParamByName("SEQUENCIAL_ROMANEIO")
            .SetAsFloat(Q_Documentos_Financeiros->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
        Q_VerificaDovozeda->Open();
        sql_impressao_duplicata = Q_VerificaDovozeda->FieldByName("QUANTIDADE").AsInteger() > 0
                                      ? Q_DuplicataSemTitulo->SQL().Text()
                                      : Q_Impressao_Duplicata_MetodoC->SQL().Text();
    } else {
        sql_impressao_duplicata = Q_Duplicata_Dovozeda->SQL().Text();
    }
}

namespace {

// The duplicata layouts read a manager through its own queries: the one the
// button chose the SQL for, and the financial documents' current row for
// the loading list.
const bool registraFonteDuplicata = (ImpressaoDuplicata::RegistraLeitor([](rtl::TComponent* c,
                                                                             ImpressaoDuplicata::FonteDuplicata& d) {
    auto* m = dynamic_cast<TF_eDoc_Base*>(c);
    if (!m) return false;
    d = ImpressaoDuplicata::FonteDeManager(m->Q_Impressao_Duplicata, &m->sql_impressao_duplicata,
                                           m->Q_VerificaDovozeda, m->Q_DuplicataSemTitulo, m->Q_Documentos_Financeiros);
    return true;
}),
                                     true);

}  // namespace

void TF_eDoc_Base::ImprimeDuplicatas(TF_eDocImpressaoBoleto& boleto) {
    const std::string configurado = rtl::Trim(rtl::VarToStr(U_KORVA::RetornaConfiguracao("imprime_duplicata")));
    const std::string layout = rtl::UpperCase(configurado);
    if (layout.empty()) return;
    if (layout != "PADRAO" && layout != "EX_EDOC_IMPRESSAO_DUPLICATA_CORVANE" &&
        layout != "EX_EDOC_IMPRESSAO_DUPLICATA_HOLVAR" && layout != "EX_IMPRESSAO_DUPLICATA_CORVANE")
        Recusa("Layout de Duplicata (" + layout +
               ") não homologado para o eDoc! Verifique os parametros de configuração do sistema.");
    if (layout == "PADRAO") {
        PreviewRelatorio(boleto.ppRpDuplicata, boleto.Q_Duplicata);
        boleto.Q_Duplicata->Close();
        return;
    }
    // The layouts print the notes of key 0: those of key 8.
    U_KORVA::LimpaClausulaIn(0);
    db::TQuery notas;
    notas.SetDatabaseName("Data_Base");
    notas.SQL().Add("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 8");
    notas.Open();
    for (; !notas.Eof(); notas.Next()) U_KORVA::InsereClausulaIn(0, notas.Fields(0).Value());
    // The duplicata exports take the address of a variable holding the
    // calling screen's form.
    rtl::TComponent* formulario = formularioGlobal();
    U_Impressao::ExecutaExportacao(configurado, "Não foi possível executar a impressão da(s) duplicata(s)!",
                                   &formulario);
}

void TF_eDoc_Base::BtnCertificadosClick(rtl::TObject*) {
    db::TQuery* selecao = selecionarNFe();
    verificaSelecaoAutorizada(*selecao);
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        U_Rel_Nota_Avulsa_Certificado_Inspecao::Imprime(selecao->FieldByName("SEQUENCIAL_NOTA").AsFloat());
}
