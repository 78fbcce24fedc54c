-- The cargo-risk provider's code of the transport-operation type.
ALTER TABLE KORVA_VEN.TIPO_OPERACAO_TRANSP ADD (
  CODIGO_INTEGRACAO_APISULLOG  NUMBER(5)
);
