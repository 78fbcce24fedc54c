-- What a table's price of a product binds: the floors (PRECO_MINIMO the
-- sale's, PRECO_MINIMO_TABELA the table's own, both the price when null),
-- the ceiling (0 or null: none), whether the product may be sold from the
-- table (VENDA_LIBERADA 0: not) and a promotional price in force between two
-- dates (either open when null).
ALTER TABLE KORVA_VEN.ITEM_PRECO ADD (
  PRECO_MINIMO           NUMBER(15,4),
  PRECO_MINIMO_TABELA    NUMBER(15,4),
  PRECO_MAXIMO           NUMBER(15,4),
  VENDA_LIBERADA         NUMBER(1) DEFAULT 1,
  PRECO_PROMOCAO         NUMBER(15,4),
  DATA_INICIO_PROMOCAO   DATE,
  DATA_FIM_PROMOCAO      DATE
);
