-- The document model of the freight commitment term.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  ID_DOCUMENTO_TERMO_COMPROMISSO  NUMBER
);
