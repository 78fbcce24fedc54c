-- The kind of document a reception receives ("N" an invoice).
ALTER TABLE KORVA_VEN.RECEPCAO_PRODUTO ADD (
  TIPO_DOCUMENTO  VARCHAR2(1)
);
