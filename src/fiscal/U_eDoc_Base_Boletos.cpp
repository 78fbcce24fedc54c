// The bank slips of the managers' invoices: the financial documents of the
// selection and the duplicata texts, the slip run through the slip form
// after an authorisation or from the documents button, the homologation
// walk over the titles' accounts, the title checks of the printing flows,
// and the query chain of the bank-slip service with its remittance-type
// decision, bank numbers and the slip message dialog.
#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada_Impressao.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "fiscal/U_eDoc_Base.h"
#include "fiscal/U_eDoc_MensagemBoleto.h"
#include "foundation/TituloAberto.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

namespace {

// One value of a one-row query on a fresh query of "Data_Base".
rtl::Variant Valor(std::initializer_list<const char*> linhas, const char* parametro, const rtl::Variant& valor) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    for (const char* l : linhas) q.SQL().Add(l);
    if (parametro) q.ParamByName(parametro).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? rtl::Variant() : q.Fields(0).Value();
}

// The titles of the outbound notes under key 9, through their relation rows
// as the slip form reaches them: a title it cannot reach is none of theirs.
#define TITULOS_CHAVE_9                                                                  \
    "  FROM KORVA_FIN.TITULO_RECEBER T",                                                 \
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER",     \
        "          FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R",                      \
        "         WHERE R.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9))"

}  // namespace

void TF_eDoc_Base::CriaConsultasBoletos() {
    Q_Documentos_Financeiros = ConsultaDaTela("Q_Documentos_Financeiros", {});
    U_Faturamento::SqlDocumentosFinanceiros(*Q_Documentos_Financeiros, true);
    // The duplicata texts the customers' duplicata layouts read through
    // sql_impressao_duplicata; only their text is used here. Each ends inside
    // its WHERE clause with the note called "nf": the layouts add the notes'
    // key and the order. The titles' texts differ in the title's number and
    // value, the customer's city and their own tables and conditions.
    auto titulos = [this](const char* nome, const char* numero, const char* valor, const char* cidade,
                          const char* tabelas, std::initializer_list<const char*> condicoes) {
        db::TQuery* q = ConsultaDaTela(nome, {});
        rtl::TStringList& l = q->SQL();
        l.Add(std::string("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, ") + numero + " NUMERO_TITULO,");
        l.Add(std::string("       T.DATA_VENCIMENTO, T.DESCONTO, ") + valor + " VALOR, T.DATA_DESCONTO,");
        l.Add("       nf.SEQUENCIAL_NOTA_SAIDA, nf.NOTA_SAIDA, nf.DATA_SAIDA,");
        l.Add("       C.RAZAO_SOCIAL, C.ENDERECO || DECODE(C.NUMERO, NULL, NULL, ', ' || C.NUMERO) ENDERECO, C.BAIRRO,");
        l.Add(std::string("       C.CEP, C.CGC, C.INSCRICAO_ESTADUAL, C.TIPO_PESSOA, ") + cidade);
        l.Add(std::string("  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_MAT.NOTA_SAIDA nf, KORVA_FIN.CLIENTE C") + tabelas);
        l.Add(" WHERE T.SEQUENCIAL_NOTA_SAIDA = nf.SEQUENCIAL_NOTA_SAIDA AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE");
        for (const char* c : condicoes) l.Add(c);
        return q;
    };
    // The titles of a wallet ("CA"), the city by the customer's postal code.
    Q_Impressao_Duplicata = titulos("Q_Impressao_Duplicata", "T.NUMERO_TITULO", "T.VALOR", "CI.DESCRICAO, CI.UF",
                                    ", KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE CI",
                                    {"   AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CA'",
                                     "   AND CE.CEP(+) = C.CEP AND CI.ID_CIDADE(+) = CE.CODIGO_CIDADE"});
    Q_Impressao_Duplicata_MetodoC = titulos("Q_Impressao_Duplicata_MetodoC", "T.NUMERO_TITULO", "T.VALOR",
                                            "C.CIDADE DESCRICAO, C.UF", "", {});
    Q_DuplicataSemTitulo = ConsultaDaTela("Q_DuplicataSemTitulo", {});
    U_nota_faturada::SqlDuplicataSemTitulo(*Q_DuplicataSemTitulo);
    // The meat trader's: each title as "<note>-1" for the note's total.
    Q_Duplicata_Dovozeda = titulos("Q_Duplicata_Dovozeda", "nf.NOTA_SAIDA || '-1'", "nf.VALOR_TOTAL",
                                   "C.CIDADE DESCRICAO, C.UF", "", {});
    Q_VerificaDovozeda = ConsultaDaTela("Q_VerificaDovozeda",
                                  {"SELECT COUNT(*) QUANTIDADE",
                                   "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE R",
                                   " WHERE R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
                                   "   AND R.ID_TIPO_COMISSAO = 3",
                                   "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});

    // ---- the bank-slip service's chain ----
    Q_NotasPlugBoleto = ConsultaDaTela("Q_NotasPlugBoleto",
        {"SELECT N.ID_NOTA_FISCAL, N.SEQUENCIAL_NOTA_SAIDA",
         "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ROMANEIO R",
         " WHERE R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO",
         // a transhipment load counts under its master; any other list by itself
         "   AND DECODE(NVL(R.TRANSBORDO_CARGA, 0), 1, NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO),",
         "              R.SEQUENCIAL_ROMANEIO) IN",
         "       (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13)",
         " ORDER BY N.SEQUENCIAL_NOTA_SAIDA"});
    Q_NotaSaidaPlugBoleto = ConsultaDaTela("Q_NotaSaidaPlugBoleto",
                                     {"SELECT T.SEQUENCIAL_TITULO_RECEBER",
                                      "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_MAT.NOTA_SAIDA N",
                                      " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
                                      "   AND T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
                                      " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"});
    Q_SolicitaPlugBoleto = ConsultaDaTela("Q_SolicitaPlugBoleto",
        {"SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO,",
         "       KORVA.SO_NUMERO(E.CGC) CNPJ,",
         "       (SELECT MAX(H.HOMOLOGADO) FROM KORVA_FIN.HOMOLOGACAO_BOLETO H",
         "         WHERE H.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
         "           AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE))",
         "         CONTA_HOMOLOGADA, T.CODIGO_EMPRESA",
         "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIS.EMPRESA E",
         " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 12)",
         "   AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
         " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"});
    Q_Obs_Bancos = ConsultaDaTela("Q_Obs_Bancos",
                            {"SELECT DECODE(CC.UTILIZA_OBSERVACAO_BOLETO, 1, CC.OBSERVACAO_BOLETO,",
                             "              B.OBSERVACAO_BOLETO) OBSERVACAO_BOLETO",
                             "  FROM KORVA_FIN.BANCO B",
                             "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC",
                             "         ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
                             " WHERE B.CODIGO_BANCO = :BANCO"});
    Q_NotasPlugBoleto->BeforeOpen = rtl::Bind(this, &TF_eDoc_Base::Q_NotasPlugBoletoBeforeOpen);
    Q_NotaSaidaPlugBoleto->BeforeOpen = rtl::Bind(this, &TF_eDoc_Base::Q_NotaSaidaPlugBoletoBeforeOpen);
    Q_SolicitaPlugBoleto->BeforeOpen = rtl::Bind(this, &TF_eDoc_Base::Q_SolicitaPlugBoletoBeforeOpen);
    Q_Obs_Bancos->BeforeOpen = rtl::Bind(this, &TF_eDoc_Base::Q_Obs_BancosBeforeOpen);
    Q_ParametrosPlugBoleto->BeforeOpen = rtl::Bind(this, &TF_eDoc_Base::Visi);
}

// ---- the service's chain -------------------------------------------------------------------

void TF_eDoc_Base::Q_NotasPlugBoletoBeforeOpen(db::TDataSet&) {
    U_KORVA::LimpaClausulaIn(13);
    if (!Q_Romaneio->Active()) return;
    const db::TBookmark atual = Q_Romaneio->GetBookmark();
    for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next())
        U_KORVA::InsereClausulaIn(13, double(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsInteger()));
    if (Q_Romaneio->BookmarkValid(atual)) Q_Romaneio->GotoBookmark(atual);
}

void TF_eDoc_Base::Q_NotaSaidaPlugBoletoBeforeOpen(db::TDataSet&) {
    Q_NotaSaidaPlugBoleto->ParamByName("ID_NOTA_FISCAL")
        .SetAsFloat(Q_NFe->Active() && !Q_NFe->IsEmpty() ? Q_NFe->FieldByName("ID_NOTA_FISCAL").AsFloat() : 0);
}

void TF_eDoc_Base::Q_SolicitaPlugBoletoBeforeOpen(db::TDataSet&) {
    U_KORVA::LimpaClausulaIn(12);
    if (!Q_ParametrosPlugBoleto->Active()) return;
    for (Q_ParametrosPlugBoleto->First(); !Q_ParametrosPlugBoleto->Eof(); Q_ParametrosPlugBoleto->Next())
        U_KORVA::InsereClausulaIn(12, Q_ParametrosPlugBoleto->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
    Q_ParametrosPlugBoleto->First();
}

void TF_eDoc_Base::Q_Obs_BancosBeforeOpen(db::TDataSet&) {
    const bool linha = Q_ParametrosPlugBoleto->Active() && !Q_ParametrosPlugBoleto->IsEmpty();
    Q_Obs_Bancos->ParamByName("BANCO").SetValue(linha ? Q_ParametrosPlugBoleto->FieldByName("CODIGO_BANCO").Value()
                                                      : rtl::Variant());
    Q_Obs_Bancos->ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        .SetValue(linha ? Q_ParametrosPlugBoleto->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value() : rtl::Variant());
}

void TF_eDoc_Base::Visi(db::TDataSet&) {
    db::TQuery& q = *Q_ParametrosPlugBoleto;
    // Only the loading-list and NF-e tabs pick a filter; on the other tabs
    // both stay on, so a CT-e, trip or MDF-e session does not reach the
    // open titles of every company.
    if (TabSheetRomaneio->TabVisible()) {
        U_KORVA::LimpaClausulaIn(9);
        if (Q_NotasPlugBoleto->Active())
            for (Q_NotasPlugBoleto->First(); !Q_NotasPlugBoleto->Eof(); Q_NotasPlugBoleto->Next())
                U_KORVA::InsereClausulaIn(9, Q_NotasPlugBoleto->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
        U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-00", "CRITERIO-01"}, false);
        U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-01"}, true);
    } else if (TabSheetNFe->TabVisible()) {
        U_KORVA::LimpaClausulaIn(10);
        if (Q_NotaSaidaPlugBoleto->Active())
            for (Q_NotaSaidaPlugBoleto->First(); !Q_NotaSaidaPlugBoleto->Eof(); Q_NotaSaidaPlugBoleto->Next())
                U_KORVA::InsereClausulaIn(10, Q_NotaSaidaPlugBoleto->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
        U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-00", "CRITERIO-01"}, false);
        U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-00"}, true);
    }
    q.SQL().Add(" ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER ");
    q.ParamByName("OPCAO_VALOR").SetAsInteger(0);
    q.ParamByName("DATA_BASE").SetAsDateTime(rtl::Date());
}

void TF_eDoc_Base::ReabrirNotasPlugBoleto() {
    if (TabSheetRomaneio->TabVisible()) {
        Q_NotasPlugBoleto->Close();
        Q_NotasPlugBoleto->Open();
    } else if (TabSheetNFe->TabVisible()) {
        Q_NotaSaidaPlugBoleto->Close();
        Q_NotaSaidaPlugBoleto->Open();
    }
}

void TF_eDoc_Base::ReabrirParametrosPlugBoleto() {
    Q_ParametrosPlugBoleto->Close();
    Q_ParametrosPlugBoleto->SQL().SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto->Open();
}

void TF_eDoc_Base::FecharConsultasPlugBoleto() {
    for (db::TQuery* q : {Q_SolicitaPlugBoleto, Q_ParametrosPlugBoleto, Q_NotasPlugBoleto, Q_NotaSaidaPlugBoleto, Q_Obs_Bancos})
        q->Close();
}

void TF_eDoc_Base::RetornaTipoRemessaBoleto(std::string& Tipo) {
    ReabrirNotasPlugBoleto();
    ReabrirParametrosPlugBoleto();
    Tipo.clear();
    if (!Q_ParametrosPlugBoleto->IsEmpty()) {
        Q_ParametrosPlugBoleto->First();
        const rtl::Variant v = Valor({" SELECT  CASE WHEN CT.ID_CONTA_PLUGBOLETO IS NOT NULL THEN 'PG' ELSE  CT.TIPO_REMESSA  END TIPO_REMESSA ",
                                      "   FROM KORVA_FIN.CONTA_CORRENTE CT",
                                      "  WHERE CT.SEQUENCIAL_CONTA_CORRENTE = :CONTA"},
                                     "CONTA", Q_ParametrosPlugBoleto->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value());
        Tipo = rtl::Trim(rtl::VarToStr(v));
    }
    if (Tipo.empty()) Tipo = "SM";
}

void TF_eDoc_Base::IncluiTitulosPlugBoleto(const std::function<void(db::TQuery& titulos)>& inclusao) {
    // The keys are emptied and the queries closed on every way out, the
    // queries also when emptying the keys fails.
    rtl::TFinally fecha([this] { FecharConsultasPlugBoleto(); });
    rtl::TFinally limpa([] {
        for (int chave : {9, 10, 12, 13}) U_KORVA::LimpaClausulaIn(chave);
    });
    ReabrirNotasPlugBoleto();
    ReabrirParametrosPlugBoleto();
    db::TQuery& p = *Q_ParametrosPlugBoleto;
    const std::string numero = p.IsEmpty() ? std::string() : rtl::Trim(p.FieldByName("NUMERO_TITULO_BANCO").AsString());
    if (!p.IsEmpty() && (numero.empty() || numero == ".")) {
        for (p.First(); !p.Eof(); p.Next())
            GeraNossoNumeroTitulo(int(p.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger()));
        ReabrirParametrosPlugBoleto();
    }
    inclusao(p);
}

void TF_eDoc_Base::GeraNossoNumeroTitulo(int SequencialTitulo) {
    db::TDatabase* base = Q_ParametrosPlugBoleto->Database();
    const bool propria = base && !base->InTransaction();
    try {
        if (propria) base->StartTransaction();
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        for (const char* l : {"begin", "  korva_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);", "end;"})
            q.SQL().Add(l);
        q.ParamByName("p_sequencial_titulo_receber").SetAsInteger(SequencialTitulo);
        q.ExecSQL();
        if (propria) base->Commit();
    } catch (const std::exception&) {
        // The title keeps its missing bank number; the service reports it.
        if (propria && base->InTransaction()) base->Rollback();
    }
}

bool TF_eDoc_Base::ConfirmaMensagemBoleto(int& Resposta) {
    Resposta = 6;
    if (!existemTitulosSemBoleto()) return true;
    try {
        auto* dialogo = new TF_eDoc_MensagemBoleto(vcl::Application);
        struct Libera {
            TF_eDoc_MensagemBoleto* d;
            ~Libera() { d->Release(); }
        } libera{dialogo};
        dialogo->ShowModal();
        Resposta = dialogo->RespostaTela;
    } catch (const std::exception&) {
        // The question never stops the slips.
    }
    return Resposta != 2;
}

// ---- the title checks ------------------------------------------------------------------------

bool TF_eDoc_Base::titulosReceberBaixados() {
    const std::string aberto = "   AND " + foundation::SqlTituloAberto("T");
    return rtl::VarToStr(Valor({"SELECT COUNT(*)", TITULOS_CHAVE_9, aberto.c_str()}, nullptr, {})) == "0";
}

bool TF_eDoc_Base::existemTitulosSemBoleto() {
    return rtl::VarToStr(Valor({"SELECT COUNT(*)", TITULOS_CHAVE_9,
                                "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B",
                                "                    WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"},
                               nullptr, {})) != "0";
}

bool TF_eDoc_Base::contasBoletoHomologadas() {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    for (const char* l :
         {"SELECT G.ID_ESPECIE_COBRANCA, G.CONTA SEQUENCIAL_CONTA_CORRENTE, G.SUPPLIER_CODIGO_AUTORIZACAO,",
          "       C.NUMERO_CONTA || '-' || C.DIGITO CONTA",
          "  FROM (SELECT DISTINCT T.ID_ESPECIE_COBRANCA, T.SUPPLIER_CODIGO_AUTORIZACAO,",
          "               NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)) CONTA",
          "          FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.BANCO B",
          "         WHERE B.CODIGO_BANCO(+) = T.CODIGO_BANCO",
          "           AND T.SEQUENCIAL_TITULO_RECEBER IN",
          "               (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
          "                       KORVA_MAT.NOTA_SAIDA N",
          "                 WHERE N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA",
          "                   AND N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7))) G,",
          "       KORVA_FIN.CONTA_CORRENTE C",
          " WHERE C.SEQUENCIAL_CONTA_CORRENTE = G.CONTA",
          " ORDER BY G.ID_ESPECIE_COBRANCA, G.CONTA"})
        q.SQL().Add(l);
    q.Open();
    // With no title there is no group to refuse: the walk passes.
    for (; !q.Eof(); q.Next()) {
        if (!rtl::Trim(q.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO").AsString()).empty()) continue;
        if (!U_KORVA::VerificaHomologacaoBoleto(q.FieldByName("CONTA").AsString(), true,
                                                q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat(),
                                                q.FieldByName("ID_ESPECIE_COBRANCA").AsFloat()))
            return false;
    }
    return true;
}

// ---- the slip run ---------------------------------------------------------------------------

void TF_eDoc_Base::processarBoletosAposEnvio(db::TQuery& query) {
    try {
        query.Close();
        query.Open();
        std::string tipo;
        RetornaTipoRemessaBoleto(tipo);
        if (RemessaPeloServico(tipo)) {
            incluirBoletosServico();
            return;
        }
        if (tipo != "SM") return;
        query.First();
        gerarBoletosNotas(query, !query.IsEmpty() && !query.FieldByName("LINHA_DIGITAVEL").AsString().empty()
                                     ? opReenviar
                                     : opEnviar);
    } catch (const rtl::EAbort&) {
        // A refusal has shown its own message.
    } catch (const std::exception& e) {
        exibirLog(std::string("Erro Geração de Boleto: ") + e.what(), kCorFalha);
    }
}

void TF_eDoc_Base::gerarBoletosNotas(db::TQuery& query, TOperacaoBoleto Operacao) {
    try {
        // The remittance type first: reading it refills the service's key lists.
        std::string tipo;
        RetornaTipoRemessaBoleto(tipo);
        auto origemDevolucao = [](db::TDataSet& q) {
            const db::TField* f = q.FindField("ORIGEM");
            return f && f->AsString() == "DE";
        };
        const db::TField* empresaNota = query.IsEmpty() ? nullptr : query.FindField("CODIGO_EMPRESA");
        const int devolucao = regraDevolucaoBoletos(empresaNota ? empresaNota->AsFloat() : EmpresaAtiva());
        U_KORVA::LimpaClausulaIn(7);
        for (query.First(); !query.Eof(); query.Next())
            if (rtl::Copy(query.FieldByName("SITUACAO").AsString(), 1, 1) == "A" &&
                (devolucao != 0 || !origemDevolucao(query)))
                U_KORVA::InsereClausulaIn(7, query.FieldByName("ID_NOTA_FISCAL").AsFloat());
        Q_Documentos_Financeiros->Close();
        Q_Documentos_Financeiros->Open();
        U_KORVA::LimpaClausulaIn(9);
        bool boletos = false;
        for (Q_Documentos_Financeiros->First(); !Q_Documentos_Financeiros->Eof(); Q_Documentos_Financeiros->Next()) {
            if (Q_Documentos_Financeiros->FieldByName("DUPLICATA").AsString() == "S") continue;
            U_KORVA::InsereClausulaIn(9, Q_Documentos_Financeiros->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
            boletos = true;
        }
        if (tipo != "SM" || !boletos) {
            U_KORVA::LimpaClausulaIn(7);
            U_KORVA::LimpaClausulaIn(9);
            return;
        }
        Q_Documentos_Financeiros->Last();
        const double empresa = Q_Documentos_Financeiros->FieldByName("CODIGO_EMPRESA").AsFloat();
        // A return's slips are shown when the company takes them.
        const bool devolucaoVisualiza = devolucao == 1 && origemDevolucao(query);
        if (devolucaoVisualiza) Operacao = opVisualizar;
        ComFormularioBoleto(empresa, 1, [&](TF_eDocImpressaoBoleto& boleto) {
            if (devolucaoVisualiza) boleto.NotaDevolucao = 1;
            exibirLog("", kCorPasso);
            if (!verificarContasDosBoletos()) return;
            exibirLog("Iniciando geração e envio dos Boletos...", kCorPasso);
            if (boleto.GerenciarGeracaoBoleto(Operacao, true, false, false))
                exibirLog("Geração dos Boletos Concluída...", kCorSucesso);
            else
                exibirLog("Falha no Envio dos Boletos!", kCorFalha);
        });
    } catch (const rtl::EAbort&) {
        // The slip form has shown its own message.
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorFalha);
    }
}

void TF_eDoc_Base::ComFormularioBoleto(double empresa, int apenasSeNaoExistir,
                                       const std::function<void(TF_eDocImpressaoBoleto&)>& acao) {
    F_eDocImpressaoBoleto = vcl::CreateForm<TF_eDocImpressaoBoleto>(vcl::Application);
    // The keys are emptied and the form freed on every way out, the form
    // also when emptying the keys fails.
    rtl::TFinally libera([] {
        if (F_eDocImpressaoBoleto) {
            U_KORVA::FechaQueries(F_eDocImpressaoBoleto);
            F_eDocImpressaoBoleto->Free();
        }
        F_eDocImpressaoBoleto = nullptr;
    });
    rtl::TFinally limpa([] {
        for (int chave : {7, 9}) U_KORVA::LimpaClausulaIn(chave);
    });
    F_eDocImpressaoBoleto->Empresa = empresa;
    F_eDocImpressaoBoleto->SetEnviaBoletoApenasSeNaoExistir(apenasSeNaoExistir);
    acao(*F_eDocImpressaoBoleto);
}
