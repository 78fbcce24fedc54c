-- The sales agents' commission account: one entry per booking.
CREATE TABLE KORVA_FIN.CONTA_CORRENTE_AGENTE (
  ID_CONTA_CORRENTE_AGENTE     NUMBER NOT NULL PRIMARY KEY,
  CODIGO_REPRESENTANTE         NUMBER,
  SEQUENCIAL_PEDIDO            NUMBER,
  SEQUENCIAL_ESPECIE_COMISSAO  NUMBER,
  DATA_CRIACAO                 DATE,
  DATA                         DATE,
  DOCUMENTO                    VARCHAR2(30),
  SEQUENCIAL_TITULO_LIBERACAO  NUMBER,
  VALOR_BASE                   NUMBER(15,2),
  ALIQUOTA_COMISSAO            NUMBER(7,4),
  VALOR                        NUMBER(15,2)
);
