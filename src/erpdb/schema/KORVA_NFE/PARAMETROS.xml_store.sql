-- The company's contingency series of the document-manager server and the
-- environment its fiscal documents run in (1 production), read with the XML
-- store's parameters.
ALTER TABLE KORVA_NFE.PARAMETROS ADD (
  EDOC_SERIE_SCAN             NUMBER(3),
  IDENTIFICACAO_AMBIENTE_NFE  NUMBER(1)
);
