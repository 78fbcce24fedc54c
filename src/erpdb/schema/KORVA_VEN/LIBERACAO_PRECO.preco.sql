-- What a release records beside its price: the table price it was made
-- against, the commission and cost price it may change (each with its
-- switch), whether it forces the product sellable, lies outside the
-- releasing user's bands or reaches the customer's whole chain, and who
-- released it. DATA_VENCIMENTO_FINAL empty: the release holds for its one day.
ALTER TABLE KORVA_VEN.LIBERACAO_PRECO ADD (
  PRECO_ANTERIOR              NUMBER(15,4),
  COMISSAO                    NUMBER(15,2),
  ALTERA_COMISSAO             NUMBER(1),
  PRECO_CUSTO_ANTERIOR        NUMBER(15,4),
  PRECO_CUSTO_LIBERADO        NUMBER(15,4),
  ALTERA_PRECO_CUSTO          NUMBER(1),
  VENDA_LIBERADA              NUMBER(1),
  LIBERADO_PRECO_FORA_ALCADA  NUMBER(1),
  REDE                        NUMBER(1),
  USUARIO                     VARCHAR2(30) DEFAULT USER,
  DATA_VENCIMENTO_FINAL       DATE
);
