/*
 * Seeds a small payables database and drives the real browse and edit forms against it, so tests
 * act on screens and then read back rows. The seed and the search forms are set up before each
 * test, while the browse is created on first use and then shared: titles are written, listed and
 * searched through that one form and its query. Payments and single-column reads go straight to
 * the tables by SQL. Because the query is shared, a helper that reopens it or moves its cursor
 * changes what the next one sees.
 */
#include "TituloPagarFixture.h"

#include "db/Database.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace payables_test {

// The suppliers differ by one obstacle each: 70 is active with an active entity, 71 has an
// inactive entity, 72 is blocked and 73 has situation I. Species 13 (DUP) is granted to KORVA and
// ANA, 11 and 12 to KORVA alone. Currency 2 is worth 5 of currency 1 from 2020 on, and only
// company 1 has a PARAMETROS row.
void TituloPagar::SetUp() {
    erp.Script(R"(
INSERT INTO KORVA.CONFIG_KORVA (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1) VALUES (1, 2);
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'REAL', 'R$', '#,##0.00');
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (2, 'DOLAR', 'US$', '#,##0.00');
INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (1, TO_DATE('01/01/2020', 'DD/MM/YYYY'), 1);
INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('01/01/2020', 'DD/MM/YYYY'), 5);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'FRIGORIFICO UM', 1);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'FRIGORIFICO DOIS', 1);
INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, ALTERA_TITULO_PAGAR) VALUES (1, 0);
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (11, 'NP', 'PROMISSORIA');
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (12, 'TIT', 'TITULO');
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (13, 'DUP', 'DUPLICATA');
INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (11, 'KORVA');
INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (12, 'KORVA');
INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (13, 'KORVA');
INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (13, 'ANA');
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, 'ADMIN', 'KORVA', 1);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (70, 'FORNECEDOR SETENTA', 1);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (71, 'FORNECEDOR INATIVO', 0);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, CGC, TIPO_PESSOA, SITUACAO, ID_ENTIDADE)
  VALUES (70, 'FORNECEDOR SETENTA LTDA', 'SETENTA', '11.111.111/0001-11', 'J', 'A', 70);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO, ID_ENTIDADE)
  VALUES (71, 'FORNECEDOR ENTIDADE INATIVA', '22.222.222/0001-22', 'J', 'A', 71);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO, BLOQUEADO)
  VALUES (72, 'FORNECEDOR BLOQUEADO', '33.333.333/0001-33', 'J', 'A', 1);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO)
  VALUES (73, 'FORNECEDOR INATIVO', '44.444.444/0001-44', 'J', 'I')
)");
    vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
}

void TituloPagar::TearDown() {
    // Null when the test never touched the browse, since Browse() creates it on demand.
    if (browse_) browse_->Free();
    // The form was freed through browse_, so the global would otherwise keep pointing at a
    // destroyed object.
    F_Titulo_Pagar = nullptr;
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
    // Fails a test whose code left a transaction open, checked before the base class tears down.
    EXPECT_FALSE(erp.Database().InTransaction());
    ErpTest::TearDown();
}

TF_Titulo_Pagar& TituloPagar::Browse() {
    if (!browse_) browse_ = vcl::CreateForm<TF_Titulo_Pagar>(nullptr, F_Titulo_Pagar);
    return *browse_;
}

// With the default vencimento of 10 both due dates fall on 2026-03-12; a test that needs them to
// differ changes one in `ajusta`.
double TituloPagar::Cria(const std::string& numero, int vencimento, double valor, const Ajuste& ajusta) {
    TF_Titulo_Pagar& b = Browse();
    b.AbreTitulo(1);
    db::TQuery& q = Q();
    q.Insert();
    q.FieldByName("NUMERO_TITULO").SetAsString(numero);
    q.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(70);
    q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetAsString("FORNECEDOR SETENTA LTDA");
    q.FieldByName("VALOR").SetAsFloat(valor);
    q.FieldByName("CODIGO_ESPECIE").SetAsString("DUP");
    q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(Dia(vencimento));
    q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Dia(vencimento));
    // Runs after the defaults, so it can override any of them, and before the key is read, so a
    // key it sets is the one returned.
    if (ajusta) ajusta(q);
    // Nothing above assigns the key, so it has to be in the record by now. It is read while the
    // new row is still the current one.
    const double chave = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    q.Post();
    // Post only stores the row in the query; ApplyUpdates sends the cached row to the database and
    // CommitUpdates then clears the cache.
    q.ApplyUpdates();
    q.CommitUpdates();
    return chave;
}

// The same id keys both the movement and the payment and links them, so each call in a test needs
// its own. An omitted `cotacao` goes in as a null rate.
void TituloPagar::Paga(int id, double titulo, double valor, bool conciliado, int moeda, const rtl::Variant& cotacao) {
    Exec(
        "INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO "
        "(SEQUENCIAL_MOVIMENTO_BANCARIO, DOCUMENTO, DATA, VALOR, SITUACAO)"
        " VALUES (:ID, 'DOC' || :ID, SYSDATE, :V, :S)",
        {{"ID", rtl::Variant(id), false}, {"V", rtl::Variant(valor), false}, {"S", rtl::Variant(conciliado ? "C" : "N"), false}});
    // Adding :ID / 1000 of a day spaces the payments about 86 seconds apart per id, so id 2 is
    // dated later than id 1 even when both are inserted in the same second. Gross and net are both
    // `valor`, as additions and discounts are 0.
    Exec(
        "INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, "
        "SEQUENCIAL_TITULO_PAGAR,"
        " SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, CODIGO_TIPO_BAIXA, "
        "MOEDA_PAGAMENTO, VALOR_BRUTO, ACRESCIMOS, DESCONTOS,"
        " VALOR_LIQUIDO, VALOR_COTACAO, USUARIO, DATA_CRIACAO) VALUES (:ID, :T, :ID, SYSDATE "
        "+ :ID / 1000, 1, :M, :V, 0, 0, :V, :C,"
        " 'KORVA', SYSDATE + :ID / 1000)",
        {{"ID", rtl::Variant(id), false},
         {"T", rtl::Variant(titulo), false},
         {"V", rtl::Variant(valor), false},
         {"M", rtl::Variant(moeda), false},
         {"C", cotacao, false}});
}

std::vector<double> TituloPagar::Chaves() {
    std::vector<double> r;
    db::TQuery& q = Q();
    // Leaves the cursor past the last row, so a test must reposition before reading fields of a
    // particular title.
    for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat());
    return r;
}

void TituloPagar::Pesquisa(bool abertos, bool liquidados, bool vencidos, int campo, const std::string& operador,
                           const std::string& texto) {
    TF_Titulo_Pagar& b = Browse();
    b.Q_Empresa->Close();
    b.Q_Empresa->Open();
    b.Combo_Empresa->SetKeyValue(rtl::Variant(0.0));
    b.CheckBox1->SetChecked(abertos);
    b.CheckBox2->SetChecked(liquidados);
    b.CheckBox3->SetChecked(vencidos);
    b.ComboBox1->SetItemIndex(campo);
    // Setting ItemIndex in code doesn't fire the change event, so the handler is called by hand.
    // It comes before the operator is looked up, so that the lookup sees the list as the handler
    // leaves it.
    b.ComboBox1Change(b.ComboBox1);
    // An empty operator keeps whatever the handler left selected. IndexOf gives -1 for a text not
    // in the list, which selects nothing.
    if (!operador.empty()) b.ComboBox2->SetItemIndex(b.ComboBox2->Items.IndexOf(operador));
    b.Word_Search->SetText(texto);
    b.B_PesquisaClick(nullptr);
}

// `coluna` is joined into the SQL because a column name can't be a bind variable; the key is
// bound.
rtl::Variant TituloPagar::Titulo(double chave, const char* coluna) {
    return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K",
                  {{"K", rtl::Variant(chave), false}});
}

void TituloPagar::Detalhe(double chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& naTela) {
    TF_Titulo_Pagar& b = Browse();
    bool aberta = false;
    // Registered before the button is clicked, because the modal screen runs inside that click.
    // The lambda holds references to locals, which stay alive as the click returns before this
    // method does.
    ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& d) {
        aberta = true;
        naTela(d);
        if (!d.ModalDone()) {
            // The answer is queued first, since the question comes up during the click on B_Sair.
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(d.B_Sair);
        }
    });
    if (chave == 0) {
        // A list the test has already opened is kept as it is; AbreTitulo only runs to give the
        // new title an open query.
        if (!Q().Active()) b.AbreTitulo(1);
        ui().Act([&] { b.B_NovoClick(b.B_Novo); });
    } else {
        b.AbreTitulo(chave);
        ui().Act([&] { b.B_AlteraClick(b.B_Altera); });
    }
    // If the screen never appeared, `naTela` and its checks never ran, so this stops the test
    // passing silently. The last message box is shown as the likely reason.
    EXPECT_TRUE(aberta) << Ultima();
}

// Kept out of SetUp so that only tests calling it see supplier 74. The account belongs to entity
// 70 but names entity 74 as payee, a person (F) where supplier 70 is a company (J).
void TituloPagar::FavorecidoDaConta() {
    erp.Script(R"(
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (74, 'JOAO DA SILVA', 1);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO, ID_ENTIDADE)
  VALUES (74, 'JOAO DA SILVA', '529.982.247-25', 'F', 'A', 74);
INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO,
  AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO, ATIVA) VALUES (1, 70, 74, 237, '1234', '5', '98765', '4', 'F', 1)
)");
}

std::string TituloPagar::Ultima() { return erp.Ui().Last() ? erp.Ui().Last()->text : ""; }

}  // namespace payables_test
