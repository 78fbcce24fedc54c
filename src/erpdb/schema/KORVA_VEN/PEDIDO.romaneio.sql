-- Orders on their way to a loading list: delivery, freight, expedition and
-- who put them on the list.
ALTER TABLE KORVA_VEN.PEDIDO ADD (
  DATA_ENTREGA               DATE,
  DATA_CHEGADA               DATE,
  CODIGO_MODALIDADE_FRETE    NUMBER,
  SEQUENCIAL_REGIAO_VENDA    NUMBER,
  SEQUENCIAL_LOCAL_ENTREGA   NUMBER,
  ID_EQUIPE_VENDA            NUMBER,
  EXPEDIDO                   NUMBER(1),
  USUARIO_INCLUSAO_ROMANEIO  VARCHAR2(30),
  DATA_INCLUSAO_ROMANEIO     DATE
);
