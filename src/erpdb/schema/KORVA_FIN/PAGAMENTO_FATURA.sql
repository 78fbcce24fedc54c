-- Payments of a payable title settled inside an invoice (offsets against
-- receivables, returned goods).
CREATE TABLE KORVA_FIN.PAGAMENTO_FATURA (
  ID_PAGAMENTO_FATURA      NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR  NUMBER NOT NULL,
  DATA                     DATE,
  CODIGO_TIPO_BAIXA        NUMBER(3),
  VALOR                    NUMBER(15,2),
  ORIGEM_LANCAMENTO        VARCHAR2(3),
  USUARIO                  VARCHAR2(30),
  DATA_CRIACAO             DATE
);
