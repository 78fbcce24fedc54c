-- The material the NF-e item was sold from.
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD (
  CODIGO_MATERIAL  VARCHAR2(20)
);
