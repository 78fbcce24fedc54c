-- The purchase process a request was gathered into, by the process's year
-- and number; the process's orders answer for its requests.
ALTER TABLE KORVA_MAT.SOLICITACAO_COMPRA ADD (
  ANO_PROCESSO_COMPRA     NUMBER,
  NUMERO_PROCESSO_COMPRA  NUMBER
);
