-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_MAT.ITEM_ENTRADA ADD (
  NUMERO_PARCELA_CIAP_BEM  NUMBER,
  VALOR_DESCONTO_ITEM      NUMBER(15,2)
);
