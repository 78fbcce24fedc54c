-- The operation nature of an inbound item (1501/2501: bought to export).
ALTER TABLE KORVA_MAT.ITEM_ENTRADA ADD (
  CODIGO_NATUREZA_OPERACAO  NUMBER,
  CODIGO_UNIDADE_MEDIDA     VARCHAR2(6)
);
