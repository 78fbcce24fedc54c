// Closing and reopening a load (the billing release) and the remittance on
// account and order: the buyers' keys become referenced documents of each
// order's remittance invoice.
#include <cmath>
#include <exception>
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "billing/detail/Campos.h"
#include "billing/detail/NotaSaida.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

namespace {

[[noreturn]] void Erro(const std::string& texto) {
    vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK}, 0);
    rtl::Abort();
}

[[noreturn]] void Aviso(const std::string& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK}, 0);
    rtl::Abort();
}

bool Sim(const std::string& pergunta) {
    return vcl::MessageDlg(pergunta, vcl::mtConfirmation, vcl::mbYesNo, 0) == vcl::mrYes;
}

// The quantities of the closing messages: whole values without decimals,
// others with two.
std::string Quantidade(double v) { return rtl::FloatToStr(std::nearbyint(v * 100) / 100); }

// Keeps a dataset's controls frozen for a while.
struct Congelado {
    explicit Congelado(db::TDataSet* ds) : DataSet(ds) { DataSet->DisableControls(); }
    ~Congelado() { DataSet->EnableControls(); }
    Congelado(const Congelado&) = delete;
    Congelado& operator=(const Congelado&) = delete;
    db::TDataSet* DataSet;
};

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::CriaConsultasRemessa() {
    Q_NotaVendaAdquirente = Make<db::TQuery>(this, "Q_NotaVendaAdquirente");
    Q_NotaVendaAdquirente->SetDatabaseName("Data_Base");
    Q_NotaVendaAdquirente->SetCachedUpdates(true);
    for (const char* l : {
             "SELECT /*PRG#4407*/ n.id_nota_venda_adquirente, n.sequencial_romaneio, n.sequencial_pedido,",
             "       n.chave_acesso_nota_venda,",
             "       e.codigo_entidade codigo_entidade_cliente,",
             "       e.cpf_cnpj cgc_cliente,",
             "       substr(korva_fin.pkg_cliente.retorna_nome_cliente(p.codigo_cliente, p.codigo_empresa), 1, 60) nome_cliente",
             "  FROM korva_ven.nota_venda_adquirente n, korva_ven.pedido p, korva_fin.cliente c, korva_ven.entidade e",
             " WHERE n.sequencial_romaneio = :sequencial_romaneio",
             "   AND p.sequencial_pedido = n.sequencial_pedido",
             // An order taken off the load keeps its row, which is no longer
             // the load's to show or to close.
             "   AND p.sequencial_romaneio = n.sequencial_romaneio",
             "   AND c.codigo_cliente = p.codigo_cliente",
             "   AND e.id_entidade (+) = c.id_entidade",
             " ORDER BY n.sequencial_pedido",
         })
        Q_NotaVendaAdquirente->SQL().Add(l);
    UpNotaVendaAdquirente = Make<db::TUpdateSQL>(this, "UpNotaVendaAdquirente");
    for (const char* l : {"update korva_ven.nota_venda_adquirente",
                          "   set id_nota_venda_adquirente = :id_nota_venda_adquirente,",
                          "       sequencial_romaneio = :sequencial_romaneio,",
                          "       sequencial_pedido = :sequencial_pedido,",
                          "       chave_acesso_nota_venda = trim(:chave_acesso_nota_venda)",
                          " where id_nota_venda_adquirente = :old_id_nota_venda_adquirente"})
        UpNotaVendaAdquirente->ModifySQL().Add(l);
    Q_NotaVendaAdquirente->SetUpdateObject(UpNotaVendaAdquirente);
    DS_NotaVendaAdquirente = Make<db::TDataSource>(this, "DS_NotaVendaAdquirente");
    DS_NotaVendaAdquirente->SetDataSet(Q_NotaVendaAdquirente);
    Q_NotaVendaAdquirente->BeforeOpen = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteBeforeOpen);
    Q_NotaVendaAdquirente->AfterOpen = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteAfterOpen);
    Q_NotaVendaAdquirente->BeforeInsert =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteBeforeInsert);
    Q_NotaVendaAdquirente->BeforeDelete =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteBeforeDelete);
    Q_NotaVendaAdquirente->BeforePost = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteBeforePost);
    Q_NotaVendaAdquirente->AfterPost = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteAfterPost);
}

// ---- closing and reopening the load ----------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick(rtl::TObject*) {
    if (F_Faturamento) F_Faturamento->grava_romaneio = true;
    db::TDataSet& itens = *Q_Item_Pedido;
    auto postaItem = [&] {
        if (itens.Active() && (itens.State() == db::dsEdit || itens.State() == db::dsInsert)) itens.Post();
    };
    if (btnEncerrar->Caption() == "&Fechar Romaneio") {
        if (Sim("Deseja fechar o Romaneio? ")) {
            if (vcl::Screen->ActiveControl() == DBEdit6 && DBEdit10->CanFocus()) DBEdit10->SetFocus();
            if (rtl::Trim(Campo("NUMERO_LACRE").AsString()).empty())
                Erro("Atenção! É necessário informar o número do lacre!");
            const bool rota = !rtl::Trim(Campo("POLYLINE_ROTEIRIZADOR").AsString()).empty();
            if (ParametroTexto("layout_integracao") == "T" && rota) {
                if (rtl::Trim(DBEdit2->Text()).empty())
                    Aviso("Atenção! É Necessário selecionar a Transportadora para a utilização do Monitoramento de "
                          "Viagens Trafegus!");
                if (rtl::Trim(DBEdit8->Text()).empty())
                    Aviso("Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de "
                          "Viagens Trafegus!");
            }
            vCodigoModalidadeFrete = static_cast<int>(billing_detail::Numero(Campo("CODIGO_MODALIDADE_FRETE")));
            if (F_Faturamento) {
                db::TQuery* par = F_Faturamento->Q_Parametros;
                const bool fechaFrete = par->Active() && !par->IsEmpty() &&
                                        billing_detail::Numero(par->FieldByName("fechamento_frete_faturamento")) == 1;
                // Mode 3 charges the freight to the customer only when an
                // order of the load says so.
                F_Faturamento->frete =
                    fechaFrete && (vCodigoModalidadeFrete == 0 ||
                                   (vCodigoModalidadeFrete == 3 &&
                                    F_Faturamento->cobrarFreteCliente(Campo("SEQUENCIAL_ROMANEIO").AsFloat())));
            }
            // 7.
            HabilitaBotoesFrete();
            if (F_Faturamento) {
                if (F_Faturamento->grava_romaneio && F_Faturamento->frete && Campo("DATA_FECHAMENTO_FRETE").IsNull())
                    Aviso("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!");
            }
            // 9. Every item shipped as it should be, in order.
            postaItem();
            const bool pesoLiquido =
                F_Faturamento && F_Faturamento->Q_Parametros->Active() && !F_Faturamento->Q_Parametros->IsEmpty() &&
                billing_detail::Numero(F_Faturamento->Q_Parametros->FieldByName("CONSISTE_EXPED_PESO_LIQUIDO")) == 1;
            {
                Congelado c(&itens);
                for (itens.First(); !itens.Eof(); itens.Next()) {
                    const std::string produto = itens.FieldByName("CODIGO_PRODUTO").AsString() + " - " +
                                                itens.FieldByName("DESCRICAO").AsString();
                    const bool cancelado = billing_detail::Numero(itens.FieldByName("CANCELADO")) == 1;
                    const double peso = billing_detail::Numero(itens.FieldByName("QUANTIDADE_PESO"));
                    const double expedido = billing_detail::Numero(itens.FieldByName("QUANTIDADE_EXPEDIDO"));
                    if (peso == 0 && !cancelado) Erro("Atenção! Informe o Peso para o Produto " + produto);
                    if (expedido == 0 && !cancelado) Erro("Atenção! Informe a Quantidade para o Produto " + produto);
                    if (pesoLiquido) {
                        const double liquido = billing_detail::Numero(itens.FieldByName("PESO_LIQUIDO"));
                        if (liquido == 0) Erro("Atenção! Informe o Peso Líquido para o Produto " + produto);
                        const double previsto = peso / liquido;
                        // A difference of exactly one unit passes.
                        if (std::fabs(expedido - previsto) > 1 + 1e-9)
                            Erro("Atenção! Quantidade x Peso divergente. Pedido: " +
                                 itens.FieldByName("NUMERO_PEDIDO").AsString() + ", Produto " + produto +
                                 ". Quantidade Prevista " + rtl::FloatToStr(std::nearbyint(previsto + 0.4999)) +
                                 " quantidade informada " + Quantidade(expedido));
                    }
                    if (cancelado) {
                        itens.Edit();
                        itens.FieldByName("ROTULO").SetAsString("CANCELADO");
                        itens.FieldByName("EXPEDIDO").SetAsInteger(1);
                        itens.FieldByName("QUANTIDADE").SetAsFloat(0);
                        itens.Post();
                    }
                }
            }
            // 10. The billing release.
            EditaRomaneio();
            Campo("DATA_LIBERACAO_FATURAMENTO").SetAsDateTime(U_KORVA::RetornaDataServidor());
            Campo("USUARIO_LIBERACAO_FATURAMENTO").SetAsString(U_KORVA::RetornaUsuario());
            GravaRomaneio();
            // 11.
            Congelado c(&itens);
            for (itens.First(); !itens.Eof(); itens.Next())
                if (billing_detail::Numero(itens.FieldByName("QUANTIDADE_EXPEDIDO")) > 0 &&
                    itens.FieldByName("MODO_EMBARQUE").AsString() == "B" && billing_detail::Numero(itens.FieldByName("CANCELADO")) == 0) {
                    itens.Edit();
                    itens.FieldByName("EXPEDIDO").SetAsInteger(1);
                    itens.Post();
                }
        }
    } else if (Sim("Deseja reabrir o romaneio? ")) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("select p.sequencial_pedido");
        q.SQL().Add("  from korva_ven.pedido p");
        q.SQL().Add(" where p.data_faturamento is not null");
        // A meat plant bills a master together with its children, so their
        // billed orders hold the master's closing too.
        if (nota_saida_detail::FrigOuSoap(U_KORVA::RetornaRamoAtividade(Campo("CODIGO_EMPRESA").AsFloat())))
            q.SQL().Add("   and p.sequencial_romaneio in (select r.sequencial_romaneio from korva_ven.romaneio r"
                        " where r.sequencial_romaneio = :sequencial_romaneio"
                        " or r.sequencial_romaneio_mestre = :sequencial_romaneio)");
        else
            q.SQL().Add("   and p.sequencial_romaneio = :sequencial_romaneio");
        q.ParamByName("sequencial_romaneio").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
        q.Open();
        if (!q.IsEmpty()) Erro("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!");
        EditaRomaneio();
        for (const char* c : {"DATA_LIBERACAO_FATURAMENTO", "USUARIO_LIBERACAO_FATURAMENTO", "NUMERO_LACRE"})
            Campo(c).Clear();
        postaItem();
        {
            Congelado c(&itens);
            for (itens.First(); !itens.Eof(); itens.Next()) {
                itens.Edit();
                if (billing_detail::Numero(itens.FieldByName("CANCELADO")) == 1 && itens.FieldByName("MODO_EMBARQUE").AsString() == "B") {
                    itens.FieldByName("ROTULO").Clear();
                    itens.FieldByName("QUANTIDADE").SetValue(itens.FieldByName("QUANTIDADE_ORIGINAL").Value());
                }
                itens.FieldByName("EXPEDIDO").SetAsInteger(0);
                itens.Post();
            }
        }
        GravaRomaneio();
    }
    atualizaEstadoEncerramento(Campo("NUMERO_LACRE").AsString());
    EditabilidadeItens(btnEncerrar->Caption() == "&Fechar Romaneio");
    configuraRemessaContaOrdem();
}

// ---- the remittance on account and order ------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::ExibeChavesEditaveis(bool Editavel) {
    view_NotaVendaAdquirenteCHAVE->Options.Editing = Editavel;
}

void TF_Faturamento_Detalhe_Romaneio::configuraRemessaContaOrdem() {
    b_FecharRemessa->SetEnabled(Q_NotaVendaAdquirente->Active() && !Q_NotaVendaAdquirente->IsEmpty());
    if (!tabRemessaContaOrdem->TabVisible()) return;
    const bool aberta = Campo("DATA_FECHAMENTO_REMESSA").IsNull();
    b_FecharRemessa->Hint = aberta ? "Fechar Remessa" : "Desfazer Fechamento Remessa";
    b_FecharRemessa->SetCaption(aberta ? "Fechar" : "Desfazer Fechar");
    ExibeChavesEditaveis(aberta);
}

int TF_Faturamento_Detalhe_Romaneio::contaChavesAcessoNaoInformadas() {
    int n = 0;
    db::TDataSet& q = *Q_NotaVendaAdquirente;
    if (!q.Active()) return 0;
    Congelado c(&q);
    for (q.First(); !q.Eof(); q.Next()) {
        std::string digitos;
        somenteDigitos(rtl::Trim(q.FieldByName("CHAVE_ACESSO_NOTA_VENDA").AsString()), digitos);
        if (digitos.empty()) ++n;
    }
    return n;
}

void TF_Faturamento_Detalhe_Romaneio::somenteDigitos(const std::string& Texto, std::string& Resultado) {
    Resultado.clear();
    for (char c : Texto)
        if (c >= '0' && c <= '9') Resultado += c;
}

void TF_Faturamento_Detalhe_Romaneio::validaChaveAcessoAdquirente(const std::string& Chave) {
    const std::string chave = rtl::Trim(Chave);
    if (chave.empty()) return;
    const std::string resposta = U_KORVA::ValidaChaveAcesso(chave, 0, "", rtl::Date(), 55, 0, 0, "");
    if (resposta.empty()) return;
    vcl::MessageDlg("Atenção! " + resposta + " Por favor, verifique!", vcl::mtWarning, {vcl::mbOK}, 0);
    if (grdNotaVendaAdquirente->CanFocus()) grdNotaVendaAdquirente->SetFocus();
    view_NotaVendaAdquirente->SetFocusedColumn(view_NotaVendaAdquirenteCHAVE);
    rtl::Abort();
}

void TF_Faturamento_Detalhe_Romaneio::validaCNPJChaveAcessoCliente(const std::string& Chave, double SequencialPedido) {
    const std::string emitente = rtl::Copy(Chave, 7, 14);
    if (rtl::Trim(emitente).empty()) return;
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, NVL(C.CGC_MATRIZ,C.CGC ) CGC_MATRIZ");
    q.SQL().Add("  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C");
    q.SQL().Add(" WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    q.SQL().Add("   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE");
    q.SQL().Add("   AND KORVA.SO_NUMERO(C.CGC) = KORVA.SO_NUMERO(:CPF_CNPJ)");
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(SequencialPedido);
    q.ParamByName("CPF_CNPJ").SetAsString(emitente);
    q.Open();
    if (q.IsEmpty())
        Erro("CNPJ/CPF da Chave de Acesso " + Chave + " não confere com o CNPJ/CPF do cliente do Pedido " +
             rtl::FloatToStr(SequencialPedido) + "!");
}

void TF_Faturamento_Detalhe_Romaneio::b_FecharRemessaClick(rtl::TObject*) {
    db::TDataSet& q = *Q_NotaVendaAdquirente;
    db::TDatabase* banco = Q_NotaVendaAdquirente->Database();
    const double romaneio = Campo("SEQUENCIAL_ROMANEIO").AsFloat();
    auto comando = [&](std::initializer_list<const char*> linhas) {
        auto c = std::make_unique<db::TQuery>();
        c->SetDatabaseName("Data_Base");
        for (const char* l : linhas) c->SQL().Add(l);
        return c;
    };
    // The order's remittance invoice, the one its buyer's key is referenced
    // on: of the order's notes of a category other than sale, the latest not
    // cancelled (a reprint's copy takes over from the cancelled note); empty
    // when it has none.
    auto notaRemessa = [&](double pedido) {
        auto n = comando({"select n.sequencial_nota_saida from korva_mat.nota_saida n, korva_ven.categoria_pedido p",
                          "where n.sequencial_pedido_remessa = :sequencial_pedido",
                          "  and p.sequencial_categoria_pedido = n.sequencial_categoria_pedido",
                          "  and p.operacao <> 'V'", "  and nvl(n.situacao,' ') <> 'C'",
                          "order by n.sequencial_nota_saida desc"});
        n->ParamByName("sequencial_pedido").SetAsFloat(pedido);
        n->Open();
        return n->IsEmpty() ? rtl::Variant() : n->FieldByName("sequencial_nota_saida").Value();
    };
    // The stamp shown on the record; the table's columns were written above.
    const rtl::Variant dataAntes = Campo("DATA_FECHAMENTO_REMESSA").Value();
    const rtl::Variant usuarioAntes = Campo("USUARIO_FECHAMENTO_REMESSA").Value();
    bool carimboPendente = false;  // on the record, not yet committed
    auto carimba = [&](bool fechar) {
        EditaRomaneio();
        carimboPendente = true;
        if (fechar) {
            Campo("DATA_FECHAMENTO_REMESSA").SetAsDateTime(U_KORVA::RetornaDataServidor());
            Campo("USUARIO_FECHAMENTO_REMESSA").SetAsString(U_KORVA::RetornaUsuario());
        } else {
            Campo("DATA_FECHAMENTO_REMESSA").Clear();
            Campo("USUARIO_FECHAMENTO_REMESSA").Clear();
        }
        MainTable->Post();
        MainTable->ApplyUpdates();
        if (banco && banco->InTransaction()) banco->Commit();
        carimboPendente = false;
        MainTable->CommitUpdates();
        EditaRomaneio();
    };
    // A refused post or a failed apply would leave the record stamped though
    // the rollback undid the table: the record goes back to what is stored,
    // so the button and the keys' lock follow the database. The failure is
    // raised again once both are done.
    auto desfaz = [&](std::exception_ptr falha) {
        rtl::RunAll({[&] { std::rethrow_exception(falha); },
                     [&] {
                         if (banco && banco->InTransaction()) banco->Rollback();
                     },
                     [&] {
                         if (!carimboPendente) return;
                         EditaRomaneio();
                         Campo("DATA_FECHAMENTO_REMESSA").SetValue(dataAntes);
                         Campo("USUARIO_FECHAMENTO_REMESSA").SetValue(usuarioAntes);
                     }});
    };
    const bool fechar = b_FecharRemessa->Caption() == "Fechar";
    // A key still being edited counts as typed.
    if (q.Active() && (q.State() == db::dsEdit || q.State() == db::dsInsert)) q.Post();
    try {
        if (fechar) {
            if (!Sim("Confirma o fechamento da Remessa por Conta e Ordem desse romaneio?")) {
                configuraRemessaContaOrdem();
                return;
            }
            if (contaChavesAcessoNaoInformadas() > 0)
                Aviso("É necessário informar a chave de acesso para todos os pedidos na Remessa por Conta e Ordem!");
            Congelado c(&q);
            if (banco && !banco->InTransaction()) banco->StartTransaction();
            try {
                for (q.First(); !q.Eof(); q.Next()) {
                    const double pedido = q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
                    const std::string chave = rtl::Trim(q.FieldByName("CHAVE_ACESSO_NOTA_VENDA").AsString());
                    auto s = comando({"select p.situacao from korva_Ven.pedido p ", "where p.situacao in ('C','R')",
                                      "  and p.sequencial_pedido = :sequencial_pedido"});
                    s->ParamByName("sequencial_pedido").SetAsFloat(pedido);
                    s->Open();
                    if (!s->IsEmpty()) Erro("O Pedido " + rtl::FloatToStr(pedido) + " está com situação CANCELADO!");
                    validaChaveAcessoAdquirente(chave);
                    validaCNPJChaveAcessoCliente(chave, pedido);
                    const rtl::Variant remessa = notaRemessa(pedido);
                    if (remessa.IsNullOrEmpty())
                        Erro("Não foi encontrado uma Nota de Remessa para o Pedido " + rtl::FloatToStr(pedido) +
                             " para ser referenciada!");
                    const double nota = remessa.AsFloat();
                    auto i = comando({"insert into korva_mat.nota_saida_documentos",
                                      "  (id_nota_saida_documentos, sequencial_nota_saida, chave_acesso)",
                                      "values (korva_mat.sq_nota_saida_documento.nextval, :sequencial_nota_saida, :chave_acesso)"});
                    i->ParamByName("sequencial_nota_saida").SetAsFloat(nota);
                    i->ParamByName("chave_acesso").SetAsString(chave);
                    i->ExecSQL();
                    auto g = comando({"BEGIN", "  KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(:p_sequencial_nota_fiscal, 'F', 1); ", "END;"});
                    g->ParamByName("p_sequencial_nota_fiscal").SetAsFloat(nota);
                    g->ExecSQL();
                }
                auto u = comando({"update korva_ven.romaneio ", "   set data_fechamento_remessa = sysdate, ",
                                  "       usuario_fechamento_remessa = user ",
                                  " where sequencial_romaneio = :sequencial_romaneio"});
                u->ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
                u->ExecSQL();
                carimba(true);
            } catch (...) {
                desfaz(std::current_exception());
            }
            b_FecharRemessa->Hint = "Desfazer Fechamento Remessa";
            b_FecharRemessa->SetCaption("Desfazer Fechar");
            ExibeChavesEditaveis(false);
        } else {
            if (!Sim("Deseja desfazer o fechamento da Remessa por Conta e Ordem desse romaneio?")) {
                configuraRemessaContaOrdem();
                return;
            }
            Congelado c(&q);
            if (banco && !banco->InTransaction()) banco->StartTransaction();
            try {
                // Only the row this load's closing wrote: the same sale's key
                // can be referenced by the remittance of another load.
                for (q.First(); !q.Eof(); q.Next()) {
                    const rtl::Variant remessa = notaRemessa(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
                    if (remessa.IsNullOrEmpty()) continue;
                    auto d = comando({"delete from korva_mat.nota_saida_documentos ", "where chave_acesso = :chave_acesso",
                                      "  and sequencial_nota_saida = :sequencial_nota_saida"});
                    d->ParamByName("chave_acesso").SetAsString(rtl::Trim(q.FieldByName("CHAVE_ACESSO_NOTA_VENDA").AsString()));
                    d->ParamByName("sequencial_nota_saida").SetAsFloat(remessa.AsFloat());
                    d->ExecSQL();
                }
                auto u = comando({"update korva_ven.romaneio ", "   set data_fechamento_remessa = null, ",
                                  "       usuario_fechamento_remessa = null ",
                                  " where sequencial_romaneio = :sequencial_romaneio"});
                u->ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
                u->ExecSQL();
                carimba(false);
            } catch (...) {
                desfaz(std::current_exception());
            }
            b_FecharRemessa->Hint = "Fechar Remessa";
            b_FecharRemessa->SetCaption("Fechar");
            ExibeChavesEditaveis(true);
        }
    } catch (...) {
        configuraRemessaContaOrdem();
        throw;
    }
    configuraRemessaContaOrdem();
}

// ---- events of the buyers' keys ------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteBeforeOpen(db::TDataSet&) {
    Q_NotaVendaAdquirente->ParamByName("sequencial_romaneio").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
}

void TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteAfterOpen(db::TDataSet&) { configuraRemessaContaOrdem(); }

// Rows come only from the screen's opening and the page change.
void TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteBeforeInsert(db::TDataSet&) { rtl::Abort(); }

void TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteBeforeDelete(db::TDataSet&) { rtl::Abort(); }

void TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteBeforePost(db::TDataSet& DataSet) {
    db::TField& f = DataSet.FieldByName("CHAVE_ACESSO_NOTA_VENDA");
    std::string digitos;
    somenteDigitos(rtl::Trim(f.AsString()), digitos);
    if (digitos.empty())
        f.Clear();
    else
        f.SetAsString(digitos);
}

// Each key is stored as it is posted.
void TF_Faturamento_Detalhe_Romaneio::Q_NotaVendaAdquirenteAfterPost(db::TDataSet& DataSet) {
    db::TDatabase* banco = Q_NotaVendaAdquirente->Database();
    DataSet.ApplyUpdates();
    if (banco && banco->InTransaction()) banco->Commit();
    DataSet.CommitUpdates();
}
