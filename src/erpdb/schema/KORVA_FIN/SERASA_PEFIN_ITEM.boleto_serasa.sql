-- The item's remittance, its communication kind ("B": with a collection
-- slip) and the slip's data; SEQUENCIAL_TITULO_GERADO holds the temporary
-- title its slip is generated from.
ALTER TABLE KORVA_FIN.SERASA_PEFIN_ITEM ADD (
  ID_SERASA_PEFIN            NUMBER,
  INDICADOR_TIPO_COMUNICADO  VARCHAR2(1),
  CODIGO_EMPRESA             NUMBER,
  DATA_EMISSAO               DATE,
  DATA_VENCIMENTO            DATE,
  VALOR_BOLETO               NUMBER(15,2),
  ID_ESPECIE_COBRANCA        NUMBER,
  SEQUENCIAL_TITULO_GERADO   NUMBER,
  NUMERO_TITULO              VARCHAR2(30),
  NUMERO_TITULO_BANCO        VARCHAR2(30),
  DATA_BASE                  DATE
);
