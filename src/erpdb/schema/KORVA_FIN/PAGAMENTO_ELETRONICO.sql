-- Electronic payments sent to the bank; RETORNO 'E' sent, 'O' OK,
-- 'R' rejected, 'F' finished.
CREATE TABLE KORVA_FIN.PAGAMENTO_ELETRONICO (
  SEQUENCIAL_PAGAMENTO_ELETRONICO  NUMBER NOT NULL PRIMARY KEY,
  NUMERO_PAGAMENTO                 NUMBER,
  DATA_PAGAMENTO                   DATE,
  RETORNO                          VARCHAR2(1),
  DATA_BAIXA                       DATE
);
