-- The unit of an inbound item (its nature, 1501/2501 bought to export, is
-- declared with its tax columns).
ALTER TABLE KORVA_MAT.ITEM_ENTRADA ADD (
  CODIGO_UNIDADE_MEDIDA     VARCHAR2(6)
);
