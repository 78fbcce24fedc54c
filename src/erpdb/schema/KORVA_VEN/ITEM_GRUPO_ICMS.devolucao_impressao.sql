-- The observation an ICMS group prints with its products for a destination.
ALTER TABLE KORVA_VEN.ITEM_GRUPO_ICMS ADD (
  OBSERVACAO  VARCHAR2(4000)
);
