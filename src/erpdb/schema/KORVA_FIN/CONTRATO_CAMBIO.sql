-- Exchange contracts closing a foreign-currency payable title at a rate.
CREATE TABLE KORVA_FIN.CONTRATO_CAMBIO (
  ID_CONTRATO_CAMBIO       NUMBER NOT NULL PRIMARY KEY,
  NUMERO_CONTRATO          VARCHAR2(30),
  SEQUENCIAL_TITULO_PAGAR  NUMBER,
  DATA_CONTRATO            DATE,
  VALOR_CAMBIO             NUMBER(18,8),
  VALOR                    NUMBER(15,2)
);
