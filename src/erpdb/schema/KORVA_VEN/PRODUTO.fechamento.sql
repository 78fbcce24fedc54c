-- How many single units a box of the product holds, and whether its
-- quantity converts to single units by dividing ("E") or multiplying.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  QUANTIDADE_CAIXA          NUMBER(15,4),
  METODO_CONVERSAO_UNIDADE  VARCHAR2(1)
);
