-- What the CT-e cancellation event names: the key and the authorisation protocol.
ALTER TABLE KORVA_FIS.CTE ADD (
  CHAVE_ACESSO  VARCHAR2(44),
  NUMERO_PROTOCOLO  VARCHAR2(20)
);
