-- An accepted voiding keeps the tax service's protocol, the direction of the
-- voided numbers (0 entry, 1 exit) and, voided through the components, the
-- service's answer.
ALTER TABLE KORVA_MAT.INUTILIZACAO_NFE ADD (
  NUMERO_PROTOCOLO    VARCHAR2(20),
  INDICADOR_OPERACAO  NUMBER(1),
  XML                 CLOB
);
