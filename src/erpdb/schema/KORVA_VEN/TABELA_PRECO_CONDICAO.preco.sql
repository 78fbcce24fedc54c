-- What a payment condition adds to or takes off a table's price, in per
-- cent, rounded to PRECISAO decimals.
ALTER TABLE KORVA_VEN.TABELA_PRECO_CONDICAO ADD (
  ACRESCIMO        NUMBER(7,4),
  PRECISAO         NUMBER(2),
  LIMITE_DESCONTO  NUMBER(7,4)
);
