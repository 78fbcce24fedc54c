#pragma once
// What the title detail's sources share: the title row of the browse, small
// field tests, one-row reads, and the lock looks of its controls.
#include <initializer_list>
#include <string>

#include "db/Database.h"
#include "db/Query.h"
#include "rtl/Variant.h"

class TF_DetailGrid2;

namespace vcl {
class TControl;
class TCustomForm;
class TColumn;
class TCustomEdit;
class TDBGrid;
}  // namespace vcl

namespace receivables_detail {

// Items of the detail's origin group.
constexpr int kDiversos = 0, kPrevisoes = 1, kFaturamento = 2;

// The browse's title query, its data source (nullptr without the browse)
// and one of its fields.
db::TQuery& Titulo();
db::TDataSource* FonteDoTitulo();
db::TField& Campo(const char* nome);
// The title is being edited or inserted.
bool Editando();
bool Inserindo();

bool SemValor(const db::TField& f);
bool SemValor(const rtl::Variant& v);
double Numero(const db::TField& f);
double Numero(const rtl::Variant& v);
// A configuration value by name: its number (0 when empty) or upper text.
double Config(const char* nome);
std::string ConfigTexto(const char* nome);
// The same, empty when the setting cannot be read (a plant without the column).
std::string ConfigTextoOuVazio(const char* nome);

// A query of the form on "Data_Base" with its lines.
db::TQuery* NovaConsulta(rtl::TComponent* owner, const char* nome, std::initializer_list<const char*> linhas);
// A data source of the form over `q`.
db::TDataSource* FonteDe(rtl::TComponent* owner, const char* nome, db::TDataSet* q);
// Closes the query, binds `valores` to its parameters by name and opens it.
void Reabre(db::TQuery& q, std::initializer_list<std::pair<const char*, rtl::Variant>> valores);

// Runs a statement on "Data_Base" with its parameters by name.
void Executa(const std::string& sql, std::initializer_list<std::pair<const char*, rtl::Variant>> valores = {});
// A grid column of `campo` with its title and width.
vcl::TColumn* Coluna(vcl::TDBGrid* g, const char* campo, const char* titulo, int largura);
struct ColunaGrade {
    const char* campo;
    const char* titulo;
    int largura;
};
// The grid's columns, in order.
void Colunas(vcl::TDBGrid* g, std::initializer_list<ColunaGrade> colunas);
// The sum of a column's field in the grid's footer, in `formato`.
void SomaNoRodape(vcl::TDBGrid* g, const char* campo, const char* formato);

// One row of a statement; parameters by name.
struct Linha {
    db::TQuery q{nullptr};
    Linha(std::initializer_list<const char*> linhas, std::initializer_list<std::pair<const char*, rtl::Variant>> valores);
    bool Vazia() const { return q.IsEmpty(); }
    rtl::Variant operator[](const char* campo) { return q.FieldByName(campo).Value(); }
    double Numero(const char* campo);
    std::string Texto(const char* campo);
};

// Inside the caller's transaction: locks the title and reads its open value
// again, since another station may have settled it after this screen read
// it. False, the refusal shown, for a title with nothing open or less than
// `bruto`: the caller then writes nothing for it.
bool TravaTituloAberto(const rtl::Variant& titulo, double bruto);
// The same for the current row of a screen's work rows (its
// SEQUENCIAL_TITULO_RECEBER for its VALOR_BRUTO): a refused title raises
// `rtl::EAbort`, so that the caller's step undoes all it wrote.
void ExigeTituloAberto(db::TDataSet& linha);

// A write step of the settlement screens inside the transaction of "Data_Base",
// started here when none is active. A savepoint marks where the step begins:
// in a caller's transaction (return mode) its failure undoes only the step,
// so the caller's earlier work stays for the caller to commit.
class PassoTransacao {
public:
    // `mantemAberta`: a failure leaves the transaction open also when the
    // step started it, only the step's statements undone.
    explicit PassoTransacao(const char* marca, bool mantemAberta = false);
    // A step of a screen's longer work (`obra`, begun before): the
    // transaction is the work's own when the work started it, even after a
    // commit of the work ended it and a new one was started.
    PassoTransacao(const char* marca, const PassoTransacao& obra);
    // The transaction is the step's own: started by it (or by its work).
    bool Propria() const { return propria_; }
    db::TDatabase& Base() { return base_; }
    // Undoes the step: back to its savepoint, or its own transaction rolled
    // back unless it stays open.
    void Desfaz();
    // Runs `passo`; on a failure undoes the step and raises the failure again.
    template <class F>
    void Executa(F&& passo) {
        try {
            passo();
        } catch (...) {
            DesfazGuardandoFalha();
            throw;
        }
    }

private:
    void DesfazGuardandoFalha();
    db::TDatabase& base_;
    std::string marca_;
    bool mantemAberta_;
    bool propria_;
};

// `ExcluiRegistro` of the edit form on `q`. In return mode (`devolucao`)
// the wizard's open transaction stays the wizard's: the confirmed delete is
// applied inside it behind a savepoint and nothing is committed. A failure
// goes back to the savepoint only, and the query's cached changes are
// cancelled, as the form's own delete does, which brings the row back.
void ExcluiRegistro(TF_DetailGrid2& form, db::TQuery* q, bool devolucao);
// Its twin for the save (`Grava`) of the form's record: in return mode the
// post is applied inside the wizard's transaction behind a savepoint and
// nothing is committed; a failure goes back to the savepoint and the record
// back to edit, the form staying open. Otherwise the base class's save
// (`TF_DetailGrid2::Grava`), which commits, so that a form's own `Grava`
// may call this.
void GravaRegistro(TF_DetailGrid2& form, bool devolucao);
// A toolbar button takes no focus, and the base save runs the exit of a
// focused text box only: a focused date box is left here and entered
// again, so that its exit runs, and may refuse, before the save goes on.
void SaiDaDataFocada(vcl::TCustomForm& form);

// Field looks: writable (ReadOnly cleared, clWindow) or read-only (set,
// clBtnFace); enabled (clWindow) or disabled (clBtnFace); a button's state.
void Escrita(vcl::TCustomEdit* c, bool escreve);
void Habilitado(vcl::TControl* c, bool habilita, bool comCor = true);

}  // namespace receivables_detail
