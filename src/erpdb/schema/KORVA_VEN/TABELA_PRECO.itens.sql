-- The table a price table is built on: its prices are the floor below
-- which only a release or a promotion sells.
ALTER TABLE KORVA_VEN.TABELA_PRECO ADD (
  SEQUENCIAL_TABELA_BASE  NUMBER
);
