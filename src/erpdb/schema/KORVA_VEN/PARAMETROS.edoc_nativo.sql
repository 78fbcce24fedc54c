-- Printing switches of the fiscal-document managers.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  NFE_TARJA_CANCELADA    NUMBER(1),
  IMPRIME_DOCUMENTO_PDF  NUMBER(1)
);
