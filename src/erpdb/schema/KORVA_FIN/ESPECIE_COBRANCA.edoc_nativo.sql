-- The card integration of a collection kind.
ALTER TABLE KORVA_FIN.ESPECIE_COBRANCA ADD (
  TIPO_INTEGRACAO_API  VARCHAR2(20)
);
