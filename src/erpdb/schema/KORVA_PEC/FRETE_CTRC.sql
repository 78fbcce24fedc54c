-- Road freight bills (CTRC) of the outbound notes of a loading list; a
-- bill is born pending ("P"), becomes printed ("I") or cancelled ("C").
CREATE TABLE KORVA_PEC.FRETE_CTRC (
  ID_FRETE_CTRC             NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA            NUMBER,
  NUMERO_CTRC               NUMBER,
  SITUACAO                  VARCHAR2(1) DEFAULT 'P',
  DATA_EMISSAO              DATE,
  SEQUENCIAL_ROMANEIO       NUMBER,
  SEQUENCIAL_NOTA_SAIDA     NUMBER,
  ID_VIAGEM_TRANSPORTADORA  NUMBER
);
