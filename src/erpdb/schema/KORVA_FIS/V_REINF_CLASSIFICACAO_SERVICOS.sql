-- The EFD-Reinf classification of the services subject to the
-- social-security retention (table 06 of the layout).
CREATE OR REPLACE VIEW KORVA_FIS.V_REINF_CLASSIFICACAO_SERVICOS AS
  SELECT 100000001 CODIGO, 'Limpeza, conservação ou zeladoria' DESCRICAO FROM DUAL UNION ALL
  SELECT 100000002, 'Vigilância ou segurança' FROM DUAL UNION ALL
  SELECT 100000003, 'Construção civil' FROM DUAL UNION ALL
  SELECT 100000004, 'Serviços de natureza rural' FROM DUAL UNION ALL
  SELECT 100000005, 'Digitação' FROM DUAL UNION ALL
  SELECT 100000006, 'Preparação de dados para processamento' FROM DUAL UNION ALL
  SELECT 100000007, 'Acabamento' FROM DUAL UNION ALL
  SELECT 100000008, 'Embalagem' FROM DUAL UNION ALL
  SELECT 100000009, 'Acondicionamento' FROM DUAL UNION ALL
  SELECT 100000010, 'Cobrança' FROM DUAL UNION ALL
  SELECT 100000011, 'Coleta ou reciclagem de lixo ou de resíduos' FROM DUAL UNION ALL
  SELECT 100000012, 'Copa' FROM DUAL UNION ALL
  SELECT 100000013, 'Hotelaria' FROM DUAL UNION ALL
  SELECT 100000014, 'Corte ou ligação de serviços públicos' FROM DUAL UNION ALL
  SELECT 100000015, 'Distribuição' FROM DUAL UNION ALL
  SELECT 100000016, 'Treinamento e ensino' FROM DUAL UNION ALL
  SELECT 100000017, 'Entrega de contas e de documentos' FROM DUAL UNION ALL
  SELECT 100000018, 'Ligação de medidores' FROM DUAL UNION ALL
  SELECT 100000019, 'Leitura de medidores' FROM DUAL UNION ALL
  SELECT 100000020, 'Manutenção de instalações, de máquinas ou de equipamentos' FROM DUAL UNION ALL
  SELECT 100000021, 'Montagem' FROM DUAL UNION ALL
  SELECT 100000022, 'Operação de máquinas, de equipamentos e de veículos' FROM DUAL UNION ALL
  SELECT 100000023, 'Operação de pedágio ou de terminal de transporte' FROM DUAL UNION ALL
  SELECT 100000024, 'Operação de transporte de passageiros' FROM DUAL UNION ALL
  SELECT 100000025, 'Portaria, recepção ou ascensorista' FROM DUAL UNION ALL
  SELECT 100000026, 'Recepção, triagem ou movimentação de materiais' FROM DUAL UNION ALL
  SELECT 100000027, 'Promoção de vendas ou de eventos' FROM DUAL UNION ALL
  SELECT 100000028, 'Secretaria e expediente' FROM DUAL UNION ALL
  SELECT 100000029, 'Saúde' FROM DUAL UNION ALL
  SELECT 100000030, 'Telefonia ou telemarketing' FROM DUAL UNION ALL
  SELECT 100000031, 'Trabalho temporário na forma da Lei nº 6.019, de janeiro de 1974' FROM DUAL;
